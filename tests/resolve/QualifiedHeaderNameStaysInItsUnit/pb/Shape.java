// The class of pb's own: in pb.U it comes before pa's Shape.
package pb;

public class Shape {

    public int zb() {
        return 2;
    }
}
