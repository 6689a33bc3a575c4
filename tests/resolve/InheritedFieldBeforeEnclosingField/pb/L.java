// A class in a member interface: a field it inherits hides the field of the interface, or of an interface
// or class around it, of the same name.
package pb;

import pa.*;

public class L {
    public static L f;

    public void m() { }

    public interface In {
        L f = null;

        class C implements I {
            void u() {
                f.m(); // binds: NamedFunctionDecl m @4 in=Q
            }
        }

        interface Deeper {
            class D extends S {
                void u() {
                    f.m(); // binds: NamedFunctionDecl m @4 in=Q
                }
            }
        }
    }

    public interface Out {
        class E implements I {
            void u() {
                f.m(); // binds: NamedFunctionDecl m @4 in=Q
            }
        }

        class G {
            void u() {
                f.m(); // binds: NamedFunctionDecl m @10 in=L
            }
        }
    }
}
