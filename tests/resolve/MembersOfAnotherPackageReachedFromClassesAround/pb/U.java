package pb;

// What a class of another package reaches of K's members from classes around a use: K's members of package access
// are not inherited (a constant of K's member interface is), nor by a class U holds that extends K, where U's own
// members of those names come next; K's protected members are reached from U and the classes it holds, through
// U's type, not through K's.
public class U extends pa.K implements pa.K.J {
    Object z;
    Object m(long l) { return null; }
    Object r() { return x; } // binds: FieldDecl x @10 in=K
    Object q() { return y; } // binds: FieldDecl y @10 in=K
    class In extends pa.K {
        Object f() { return z; } // binds: FieldDecl z @8 in=U
        Object g() { return m(1); } // binds: NamedFunctionDecl m @9 in=U
        Object h() { return n("s"); } // binds: NamedFunctionDecl n @8 in=K
        Object i() { return p; } // binds: FieldDecl p @6 in=K
    }
    class In2 {
        Object h() { return n("s"); } // binds: NamedFunctionDecl n @8 in=K
        Object i() { return p; } // binds: FieldDecl p @6 in=K
        Object j(pa.K k) { return k.n("s"); } // binds: NamedFunctionDecl n @9 in=K
        Object k(U u) { return u.n("s"); } // binds: NamedFunctionDecl n @8 in=K
    }
}
