package pb;

// A protected instance member of another package is reached through a qualifier of U's own type or below it
// (and super), not through a pa.B; a static one through any.
public class U extends pa.A {
    Object r(pa.B b) { b.m("s"); return b.x; } // binds: NamedFunctionDecl m @6 in=A // binds: FieldDecl x @3 in=I
    Object s(U u) { u.m("s"); return u.x; } // binds: NamedFunctionDecl m @5 in=A // binds: FieldDecl x @4 in=A
    Object t(W w) { w.m("s"); return w.x; } // binds: NamedFunctionDecl m @5 in=A // binds: FieldDecl x @4 in=A
    Object v() { super.m("s"); m("s"); return super.x; } // binds: NamedFunctionDecl m @5 in=A // binds: FieldDecl x @4 in=A
    Object w(pa.B b) { return b.s("s"); } // binds: NamedFunctionDecl s @7 in=A
}
