package pb;

// A.x has package access in pa: C does not inherit it, and B's interface I has the x C inherits.
public class C extends pa.B {
    Object r() { return x; } // binds: FieldDecl x @3 in=I
    Object s() { return this.x; } // binds: FieldDecl x @3 in=I
    Object t(C c) { return c.x; } // binds: FieldDecl x @3 in=I
}
