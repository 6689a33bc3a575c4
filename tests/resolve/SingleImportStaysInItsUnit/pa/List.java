// The class that pb.S imports by name.
package pa;

public class List {
    public int za() {
        return 1;
    }

    public static int total() {
        return 0;
    }
}
