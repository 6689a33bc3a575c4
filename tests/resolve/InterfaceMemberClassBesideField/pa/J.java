package pa;

// An interface with a member class.
public interface J {
    class Node {
        public Node() { }
        public int m() { return 1; }
    }
}
