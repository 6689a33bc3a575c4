package pa;

// C lies in pa, but D between it and A does not: A.x has package access, C does not inherit it; I.x it does.
public class C extends pb.D implements I {
    Object r() { return x; } // binds: FieldDecl x @3 in=I
    Object s() { return this.x; } // binds: FieldDecl x @3 in=I
}
