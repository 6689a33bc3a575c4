package pc;
public class Key {
    public static class String {
        public static int s = 2;
        public static void k() {}
        public void m() {}
    }
}
