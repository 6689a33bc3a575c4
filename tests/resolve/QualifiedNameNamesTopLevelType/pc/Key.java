// An interface of pc whose member class is named like the top-level class pc.Item.
package pc;

public interface Key {
    static class Item {
        public int m() {
            return 2;
        }
    }
}
