package pa;

// T is the top-level pa.T: A.T is private, U does not inherit it.
public class U extends B {
    int r(Object o) { return ((T) o).a; } // binds: FieldDecl a @3 in=T
    int s() { return new T().a; } // binds: FieldDecl a @3 in=T
    int q(Q v) { return v.q(); } // binds: NamedFunctionDecl q @8 in=Q
    int p(P v) { return v.p(); } // binds: NamedFunctionDecl p @7 in=P
}
