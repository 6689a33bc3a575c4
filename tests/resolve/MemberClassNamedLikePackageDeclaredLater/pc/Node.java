// A member class is in scope in the whole body of its class, also above its declaration, and obscures
// the package a of the same name: in a declaration, a cast, a creation and a static call.
package pc;

public class Node {
    int f(Object o) {
        a v = null;
        int n = v.m(); // binds: NamedFunctionDecl m @16 in=a
        n += ((a) o).m(); // binds: NamedFunctionDecl m @16 in=a
        n += a.s(); // binds: NamedFunctionDecl s @17 in=a
        return n + new a().m(); // binds: NamedFunctionDecl m @16 in=a
    }

    static class a {
        a() { }
        int m() { return 1; }
        static int s() { return 2; }
    }
}
