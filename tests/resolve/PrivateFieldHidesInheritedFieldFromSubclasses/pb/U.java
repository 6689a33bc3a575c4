package pb;

public class U {
    Object r(pa.C c) { return c.x; } // binds: FieldDecl x @3 in=I
    Object s(pa.C c) { return ((pa.A) c).x; } // binds: FieldDecl x @4 in=A
    Object t(pa.C c) { return c.m(1); } // binds: NamedFunctionDecl m @5 in=A
}
