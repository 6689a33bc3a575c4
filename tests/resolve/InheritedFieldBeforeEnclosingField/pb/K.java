// A field that a nested class inherits, from an interface or a super class, hides an enclosing class's field
// of the same name, also for a use in a class nested in it; a private field of the super class is not
// inherited and hides nothing.
package pb;

import pa.*;

public class K {
    public K f;
    public K g;

    public void m() { }

    public static class C implements I {
        void u() {
            f.m(); // binds: NamedFunctionDecl m @4 in=Q
        }

        class D {
            void v() {
                f.m(); // binds: NamedFunctionDecl m @4 in=Q
            }
        }
    }

    public class E extends S {
        void u() {
            f.m(); // binds: NamedFunctionDecl m @4 in=Q
            g.m(); // binds: NamedFunctionDecl m @12 in=K
        }
    }

    public class G {
        void u() {
            f.m(); // binds: NamedFunctionDecl m @12 in=K
        }
    }
}
