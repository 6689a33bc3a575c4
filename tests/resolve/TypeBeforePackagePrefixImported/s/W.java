// Imported by its own name, the class a obscures the package a.
package s;

import q.a;

class W {
    a field;

    int f() {
        a x = field;
        int n = x.k(); // binds: NamedFunctionDecl k @5 in=a
        return n + new a.b.C().m(); // binds: NamedFunctionDecl m @9 in=C
    }
}
