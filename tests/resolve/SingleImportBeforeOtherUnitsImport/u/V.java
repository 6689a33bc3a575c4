// Imports p3's A by name: when this unit comes first, p3's A is known to its package before u.U is read.
package u;

import p3.A;

class V {
    int f() {
        return A.who(); // binds: FunctionDecl who @10 in=A
    }

    Object make() {
        return new A(); // binds: ExplicitConstructorDecl A @7 in=A
    }
}
