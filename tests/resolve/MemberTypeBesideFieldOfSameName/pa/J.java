package pa;

// A constant and a member class of the same name.
public interface J {
    int Node = 1;

    class Node {
        public Node() { }
        public int m() { return 4; }
    }
}
