package pa;

public class Node {
    public static class a {
        public static class b {
            public b() { }
            public static int k() { return 1; }
            public int i() { return 2; }
        }
    }
}
