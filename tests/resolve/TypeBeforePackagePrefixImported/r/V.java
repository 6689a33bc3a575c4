// Imported on demand, the class a is a type in scope: it obscures the package a.
package r;

import q.*;

class V {
    a field;

    int f() {
        a x = field;
        int n = x.k(); // binds: NamedFunctionDecl k @5 in=a
        return n + new a.b.C().m(); // binds: NamedFunctionDecl m @9 in=C
    }
}
