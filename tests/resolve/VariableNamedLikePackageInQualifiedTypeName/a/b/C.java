package a.b;

public class C {
    public int m() { return 1; }

    public static class pa {
        public int m() { return 2; }
    }

    class In {
        int u(C a) {
            return a.b.C.this.m(); // binds: NamedFunctionDecl m @4 in=C
        }
    }
}
