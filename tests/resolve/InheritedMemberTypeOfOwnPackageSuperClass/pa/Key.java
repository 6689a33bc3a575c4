package pa;
public class Key {
    public static class String {
        public static int s = 1;
        public static void k() {}
        public void m() {}
    }
}
