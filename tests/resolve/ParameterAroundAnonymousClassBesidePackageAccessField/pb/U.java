package pb;

// A.x and A.m() have package access in pa: a class of pb that extends A does not inherit them, and the names are
// the parameter and the method around it. A.y is protected: inherited.
public class U {
    Object m() { return null; }
    Object r(final String x, final String y) {
        Object a = new pa.A() {
            Object q() { return x; } // binds: ParmDecl x @7
            Object w() { return y; } // binds: FieldDecl y @5 in=A
            Object v() { return m(); } // binds: NamedFunctionDecl m @6 in=U
        };
        return a;
    }
}
