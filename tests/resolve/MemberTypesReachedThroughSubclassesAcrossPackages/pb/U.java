package pb;
import pa.B;
public class U {
    int f() { return new B.P().m(); } // binds: NamedFunctionDecl m @4 in=P
    int g() { return new pa.B.Q().m(); } // binds: NamedFunctionDecl m @5 in=Q
    int h() { return B.y; } // binds: FieldDecl y @6 in=I
    int k(B.P p) { return p.m(); } // binds: NamedFunctionDecl m @4 in=P
}
