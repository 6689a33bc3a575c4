package q;

public class J {
    public static class C {
        public int m() { return 1; }
    }
}
