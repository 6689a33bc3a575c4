package pa;

public class C extends B implements I {
    Object r() { return x; } // binds: FieldDecl x @3 in=I
    Object s() { return m(1); } // binds: NamedFunctionDecl m @5 in=A
}
