// Where only a type may stand, a variable never qualifies the name: ja.K is the class K of the package
// ja beside a field ja of the class or of an enclosing interface, a parameter ja and a local ja.
package pa;

public interface In {
    Object ja = null;

    static class A {
        static ja.K f = null;

        int g() {
            return f.m(); // binds: NamedFunctionDecl m @5 in=K
        }
    }
}

class U {
    Object ja = null;
    ja.K h = null;

    int g(Object o) {
        int n = h.m(); // binds: NamedFunctionDecl m @5 in=K
        n += ((ja.K) o).m(); // binds: NamedFunctionDecl m @5 in=K
        return n + new ja.K().m(); // binds: NamedFunctionDecl m @5 in=K
    }

    int p(Object ja) {
        ja.K k = null;
        return k.m(); // binds: NamedFunctionDecl m @5 in=K
    }

    int q() {
        Object ja = null;
        ja.K k = null;
        return k.m(); // binds: NamedFunctionDecl m @5 in=K
    }
}
