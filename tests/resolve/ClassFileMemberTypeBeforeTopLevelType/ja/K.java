package ja;

// The class Node that the single-type import brings in.
public class K {
    public static class Node {
        public Thread m() { return null; }
    }
}
