package pa;
public class Node {
    public static class Item {
        public Item() { }
        public char m() { return 0; }
        public static char k() { return 0; }
    }
}
