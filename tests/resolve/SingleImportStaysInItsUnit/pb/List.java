// The class of pb's own: in pb.U it comes before pa's List, which U imports on demand.
package pb;

public class List {

    public int zb() {
        return 2;
    }

    public static int count() {
        return 0;
    }
}
