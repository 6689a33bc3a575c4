// A member class is in scope in the whole body of its class, also above its declaration, and obscures
// the package a of the same name: in a declaration, a cast and a creation.
package pc;

public class Node {
    int f(Object o) {
        a v = null;
        int n = v.m(); // binds: NamedFunctionDecl m @15 in=a
        n += ((a) o).m(); // binds: NamedFunctionDecl m @15 in=a
        return n + new a().m(); // binds: NamedFunctionDecl m @15 in=a
    }

    static class a {
        a() { }
        int m() { return 1; }
    }
}
