// A member type a class inherits, from a class file or through a source super class, hides a member type
// of the same name of the class around it; named through the class (O.In.C) it is the inherited one too.
package p;

public class O {
    public static class C {
        public int m() { return 2; }
    }

    public class In extends q.J {
        int u(Object o) {
            C v = null;
            return ((C) o).m() + v.m(); // binds: NamedFunctionDecl m @5 in=C
        }
    }

    public class Through extends S {
        int u(Object o) {
            return ((C) o).m(); // binds: NamedFunctionDecl m @5 in=C
        }
    }

    public static class Named extends q.J { }

    int w() {
        return new O.Named.C().m(); // binds: NamedFunctionDecl m @5 in=C
    }
}
