// A field of an enclosing class obscures the class that holds the use, or one around it, of the same name.
package p;

public class A {
    static Q b = null;

    public static class b {
        public static b pc;

        public void m() { }

        public void u() {
            b.pc.m(); // binds: NamedFunctionDecl m @7 in=Q
        }

        class x {
            void v() {
                b.pc.m(); // binds: NamedFunctionDecl m @7 in=Q
            }
        }
    }
}

interface I {
    Q b = null;

    class b {
        static b pc;

        void m() { }

        void u() {
            b.pc.m(); // binds: NamedFunctionDecl m @7 in=Q
        }
    }
}
