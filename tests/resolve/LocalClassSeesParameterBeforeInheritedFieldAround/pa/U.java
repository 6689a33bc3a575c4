package pa;
// A local class sees the parameters and locals of the method around it before the fields of the class around
// that method; its own fields and those it inherits, wherever declared, come before them.
public class U extends A {
    void r(final K w) {
        final K k = null;
        class L {
            int q() { return w.m() + k.m(); }           // javac: the parameter w, the local k: K.m  // binds: ParmDecl w @5
            class N {
                int p() { return w.m(); }               // javac: the parameter w: K.m  // binds: ParmDecl w @5
            }
        }
        class L2 extends A {
            int q() { return w.m() + k.m(); }           // javac: L2's inherited A.w and A.k: J.m  // binds: FieldDecl w @2 in=A
        }
        class L3 {
            int q() { return k.m(); }                   // javac: L3's own k, declared below: J.m
            J k;
        }
    }
    U(final K w) {
        class L {
            int q() { return w.m(); }                   // javac: the constructor's parameter w: K.m  // binds: ParmDecl w @21
        }
    }
}
class K { int m() { return 1; } }
