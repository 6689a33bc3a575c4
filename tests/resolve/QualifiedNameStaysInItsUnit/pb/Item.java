// The class that pc.N names under its package, and that pc.U's on-demand import offers.
package pb;

public class Item {
    public int zb() {
        return 1;
    }
}
