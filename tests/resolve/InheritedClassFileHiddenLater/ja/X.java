package ja;

public class X {
    public static class M {
        public static int k() { return 1; }
    }
}
