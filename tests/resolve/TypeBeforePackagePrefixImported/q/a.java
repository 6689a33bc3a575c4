package q;

// A class named like the package a, with a member class b.C as the package a.b has a class C.
public class a {
    public int k() { return 2; }
    public static class b {
        public static class C {
            public C() { }
            public int m() { return 2; }
        }
    }
}
