// A member class imported by its name is a type in scope: it obscures the package a (which has a
// package a.b), in an expression's name and in a type name.
package pc;

import pa.Node.a;

class U {
    int f() {
        a.b v = new a.b();
        int n = v.i(); // binds: NamedFunctionDecl i @8 in=b
        return n + a.b.k(); // binds: NamedFunctionDecl k @7 in=b
    }
}
