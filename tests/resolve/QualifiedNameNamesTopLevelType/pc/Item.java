// The top-level class Item of the package pc.
package pc;

public class Item {
    public int m() {
        return 1;
    }
}
