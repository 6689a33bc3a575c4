// The unit's own package q has the subpackage q.b, which is no simple name in scope: b is the class r.b
// that the on-demand import of r brings in, as a declared type and as the leftmost name of an expression.
package q;

import r.*;

class U {
    b f;

    int g() {
        return f.m() + b.k() + b.s; // binds: NamedFunctionDecl m @5 in=b // binds: NamedFunctionDecl k @9 in=b // binds: FieldDecl s @13 in=b
    }
}
