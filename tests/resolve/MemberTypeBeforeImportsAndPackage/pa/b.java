package pa;

// A member interface's constant typed by a member class of the enclosing interface, declared further
// down: the walk from an interface goes on to the interface around it.
public interface b {
    interface a {
        Node f = null;
    }

    class Node {
        public int m() { return 3; }
    }
}
