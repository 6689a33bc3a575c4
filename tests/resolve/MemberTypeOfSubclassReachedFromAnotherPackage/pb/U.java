package pb;
import pa.B;
// pa.B.T, B.T and new B.T() name pa.I.T: A.T is not reached from here, and the walk goes on to I.
public class U {
    pa.B.T t1;
    B.T t2;
    int f() { return pa.B.T.w + B.T.w; } // binds: FieldDecl w @4 in=T
    Object g() { return new B.T(); }
    void h(B.T t) { t.m(); } // binds: NamedFunctionDecl m @4 in=T
    void k() { t1.m(); t2.m(); } // binds: NamedFunctionDecl m @4 in=T
    int n() { return ((B.T) g()).w; } // binds: FieldDecl w @4 in=T
}
