// The unit's own package q.b brings its class b into scope; the on-demand import of q does not bring in the
// subpackage q.b: b is the class q.b.b, as a declared type and as the leftmost name of an expression.
package q.b;

import q.*;

class V {
    b f;

    int g() {
        return f.m() + b.k(); // binds: NamedFunctionDecl m @7 in=b // binds: NamedFunctionDecl k @11 in=b
    }
}
