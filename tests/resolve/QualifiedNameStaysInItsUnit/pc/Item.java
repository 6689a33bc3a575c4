// The class of pc's own: in pc.U it comes before pb's Item.
package pc;

public class Item {

    public int zc() {
        return 2;
    }
}
