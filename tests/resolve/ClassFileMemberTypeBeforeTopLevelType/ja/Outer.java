package ja;

public class Outer {
    public static class Node {
        public Thread m() { return null; }
    }
}
