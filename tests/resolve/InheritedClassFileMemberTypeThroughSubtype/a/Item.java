package a;

public class Item {
    public static class b {
        public static final int s = 1;

        public static int k() { return 1; }

        public int m() { return 2; }
    }
}
