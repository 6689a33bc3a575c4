package pa;

// A field and a member class of the same name.
public class K {
    public static int Node = 1;

    public static class Node {
        public Node() { }
        public int m() { return 1; }
    }
}
