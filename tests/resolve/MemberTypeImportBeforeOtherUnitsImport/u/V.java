// Imports p3's B by name: when this unit comes first, p3's B is known to its package before u.U is read.
package u;

import p3.B;

class V {
    int f() {
        return new B().b3(); // binds: NamedFunctionDecl b3 @8 in=B
    }
}
