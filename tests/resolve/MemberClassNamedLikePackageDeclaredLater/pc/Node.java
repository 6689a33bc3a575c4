// A member class is in scope in the whole body of its class, also above its declaration, and obscures
// the package a of the same name: in a declaration, a cast, a creation and a static call, and as the
// qualifier of a.X, although the package a has a class X too.
package pc;

public class Node {
    int f(Object o) {
        a v = null;
        int n = v.m(); // binds: NamedFunctionDecl m @20 in=a
        n += ((a) o).m(); // binds: NamedFunctionDecl m @20 in=a
        n += a.s(); // binds: NamedFunctionDecl s @21 in=a
        a.X w = new a.X();
        n += w.x(); // binds: NamedFunctionDecl x @25 in=X
        n += a.X.t(); // binds: NamedFunctionDecl t @26 in=X
        return n + new a().m(); // binds: NamedFunctionDecl m @20 in=a
    }

    static class a {
        a() { }
        int m() { return 1; }
        static int s() { return 2; }

        static class X {
            X() { }
            int x() { return 3; }
            static int t() { return 4; }
        }
    }
}
