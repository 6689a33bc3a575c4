// The class whose member types pc.V imports on demand.
package pa;

public class Outer {
    public static class Item {
        public Item() {
        }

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
