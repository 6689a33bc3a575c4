// The class that pc.V imports by name.
package pb;

public class Item {
    public int m() {
        return 2;
    }
}
