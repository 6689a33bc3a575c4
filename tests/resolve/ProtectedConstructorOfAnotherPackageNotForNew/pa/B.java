package pa;

// In A's package every constructor of A is reached.
public class B {
    Object r() { return new A((StringBuffer) null); } // binds: ExplicitConstructorDecl A @6 in=A
    Object s() { return new A((String) null); } // binds: ExplicitConstructorDecl A @5 in=A
}
