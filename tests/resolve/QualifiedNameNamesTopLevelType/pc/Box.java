// A class of pc whose member class is named like the top-level class pc.Item.
package pc;

public class Box {
    public static class Item {
        public int n() {
            return 3;
        }

        public int m() {
            return 4;
        }
    }
}
