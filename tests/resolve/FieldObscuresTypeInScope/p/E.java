// A field that an enclosing class inherits, or that an enclosing interface declares further down or
// inherits, obscures a member class or interface of the same name.
package p;

public class E extends S {
    interface b {
        b pc = null;

        void m();
    }

    static class x {
        static x pc;

        void m() { }
    }

    class c {
        void u() {
            b.pc.m(); // binds: NamedFunctionDecl m @7 in=Q
            x.pc.m(); // binds: NamedFunctionDecl m @7 in=Q
        }
    }
}

interface F extends G {
    class b {
        static b pc;

        void m() { }

        void u() {
            b.pc.m(); // binds: NamedFunctionDecl m @7 in=Q
        }
    }

    class x {
        static x pc;

        void m() { }

        void u() {
            x.pc.m(); // binds: NamedFunctionDecl m @7 in=Q
        }
    }

    Q b = null;
}

interface G {
    Q x = null;
}
