package u;

public class X {
    public static void m() { }

    public static class M {
        public static int k() { return 2; }
    }
}
