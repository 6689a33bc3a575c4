package pa;

// V lies in B0's package, but U between them does not.
public class V extends pb.U {
    Object r() { return x; } // binds: FieldDecl x @4 in=I
    Object s() { return m(1); } // binds: NamedFunctionDecl m @8 in=B0
    int t(T v) { return v.t(); } // binds: NamedFunctionDecl t @5 in=T
}
