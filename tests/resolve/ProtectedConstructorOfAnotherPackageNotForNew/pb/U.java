package pb;

// A protected constructor of another package serves super(...), never new; one of package access neither.
public class U extends pa.A {
    U() { super(null); } // binds: ExplicitConstructorDecl A @5 in=A
    U(int i) { super((Object) null); } // binds: ExplicitConstructorDecl A @4 in=A
    void r() { new pa.A(null); } // binds: ExplicitConstructorDecl A @4 in=A
}
