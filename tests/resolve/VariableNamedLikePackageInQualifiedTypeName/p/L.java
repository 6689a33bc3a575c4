// The fields a and pc that L inherits, and a local a, qualify no type name: a.b.C and a.b.C.pa name
// classes of the package a.b, pc.String the class of the package pc, in every place where only a type
// may stand.
package p;

public class L extends q.J {
    static class N extends a.b.C {
        int v() {
            return m(); // binds: NamedFunctionDecl m @4 in=C
        }
    }

    int u(Object o) {
        a.b.C w = null;
        int n = w.m(); // binds: NamedFunctionDecl m @4 in=C
        n += new a.b.C().m(); // binds: NamedFunctionDecl m @4 in=C
        if (o instanceof a.b.C)
            n += ((a.b.C) o).m(); // binds: NamedFunctionDecl m @4 in=C
        a.b.C.pa[] ps = new a.b.C.pa[1];
        n += ps[0].m(); // binds: NamedFunctionDecl m @7 in=pa
        Object c = a.b.C.pa.class;
        pc.String s = null;
        n += s.m(); // binds: NamedFunctionDecl m @4 in=String
        return n + new pc.String().m(); // binds: NamedFunctionDecl m @4 in=String
    }

    int v(Object o) {
        L a = null;
        return ((a.b.C) o).m() + new a.b.C.pa().m(); // binds: NamedFunctionDecl m @7 in=pa
    }

    // Before .this the name C is the class around, not the super class a.b.C named alike.
    class C {
        int m() { return 4; }

        class In extends a.b.C {
            int w() {
                return C.this.m(); // binds: NamedFunctionDecl m @34 in=C
            }
        }
    }
}
