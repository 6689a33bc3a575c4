// A top-level class named like Outer's member type, in a package that pc.V does not import.
package pb;

public class Item {
    public Item() {
    }

    public int m() {
        return 2;
    }
}
