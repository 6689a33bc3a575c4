package pb;

// Before .this a qualified class name names its class as a simple one does: the package and the
// enclosing classes before the class's name.
public class C {
    public int m() { return 1; }

    public class b {
        public int m() { return 2; }

        int u() {
            int n = pb.C.b.this.m(); // binds: NamedFunctionDecl m @9 in=b
            n += C.b.this.m(); // binds: NamedFunctionDecl m @9 in=b
            n += pb.C.this.m(); // binds: NamedFunctionDecl m @6 in=C
            n += C.this.m(); // binds: NamedFunctionDecl m @6 in=C
            return n + b.this.m(); // binds: NamedFunctionDecl m @9 in=b
        }

        class In {
            int v() {
                int n = pb.C.b.this.m(); // binds: NamedFunctionDecl m @9 in=b
                return n + pb.C.this.m(); // binds: NamedFunctionDecl m @6 in=C
            }
        }
    }
}
