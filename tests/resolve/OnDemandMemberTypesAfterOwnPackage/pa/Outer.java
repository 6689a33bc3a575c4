// The class whose member types pc.V imports on demand: both are shadowed in pc.V.
package pa;

public class Outer {
    public static class Item {
        public int m() {
            return 1;
        }
    }

    public static class Key {
        public int k() {
            return 3;
        }
    }
}
