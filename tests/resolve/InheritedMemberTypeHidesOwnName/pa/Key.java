package pa;

public class Key {
    public static class In {
        public static final int s = 2;
        public In() { }
        public int m() { return 2; }
    }
}
