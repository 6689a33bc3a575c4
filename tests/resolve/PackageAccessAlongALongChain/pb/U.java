package pb;

public class U extends pa.B11 {
    Object r() { return x; } // binds: FieldDecl x @4 in=I
    Object s() { return m(1); } // binds: NamedFunctionDecl m @8 in=B0
    int t(T v) { return v.t(); } // binds: NamedFunctionDecl t @5 in=T
    Object u() { return this.x; } // binds: FieldDecl x @4 in=I
    Object v(U u) { return u.m(1); } // binds: NamedFunctionDecl m @8 in=B0
    Object w() { return p; } // binds: FieldDecl p @10 in=B0
    class In {
        Object r() { return x; } // binds: FieldDecl x @4 in=I
        Object s() { return m(1); } // binds: NamedFunctionDecl m @8 in=B0
        int t(T v) { return v.t(); } // binds: NamedFunctionDecl t @5 in=T
    }
}
