// In the class a's own package the leftmost name a is that class, before the package a.
package q;

class U {
    a field;

    int f() {
        a x = field;
        int n = x.k(); // binds: NamedFunctionDecl k @5 in=a
        return n + new a.b.C().m(); // binds: NamedFunctionDecl m @9 in=C
    }
}
