package pb;

// Before .this a qualified class name names its class as a simple one does: the package and the
// enclosing classes before the class's name, also where a field is named like one of them.
public class C {
    public b b = null;

    public int m() { return 1; }

    public class b {
        public int m() { return 2; }

        int u() {
            int n = pb.C.b.this.m(); // binds: NamedFunctionDecl m @11 in=b
            n += C.b.this.m(); // binds: NamedFunctionDecl m @11 in=b
            n += pb.C.this.m(); // binds: NamedFunctionDecl m @8 in=C
            n += C.this.m(); // binds: NamedFunctionDecl m @8 in=C
            return n + b.this.m(); // binds: NamedFunctionDecl m @11 in=b
        }

        class In {
            int w() { return 3; }

            int v() {
                int n = pb.C.b.this.m(); // binds: NamedFunctionDecl m @11 in=b
                n += pb.C.b.In.this.w(); // binds: NamedFunctionDecl w @22 in=In
                n += C.b.In.this.w(); // binds: NamedFunctionDecl w @22 in=In
                return n + pb.C.this.m(); // binds: NamedFunctionDecl m @8 in=C
            }
        }
    }
}
