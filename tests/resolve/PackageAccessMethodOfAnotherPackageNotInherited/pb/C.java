package pb;

// B.m(int) has package access in pa: C does not inherit it; A.m(long) is C's.
public class C extends pa.B {
    Object r() { return m(1); } // binds: NamedFunctionDecl m @3 in=A
    Object s() { return this.m(1); } // binds: NamedFunctionDecl m @3 in=A
    Object t(C c) { return c.m(1); } // binds: NamedFunctionDecl m @3 in=A
    class In {
        Object u() { return m(1); } // binds: NamedFunctionDecl m @3 in=A
    }
}
