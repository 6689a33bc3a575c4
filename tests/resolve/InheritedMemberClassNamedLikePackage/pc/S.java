package pc;

public class S {
    public static class a {
        public a() { }
        public int m() { return 1; }
    }
}
