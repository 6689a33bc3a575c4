// The single-type import of p1.A shadows p3's A, which the on-demand import offers, whichever unit is read
// first: V, of the same package, imports p3.A by name.
package u;

import p1.A;
import p3.*;

class U {
    int f() {
        return A.who(); // binds: FunctionDecl who @8 in=A
    }

    Object make() {
        return new A(); // binds: ExplicitConstructorDecl A @5 in=A
    }

    A field;

    int g() {
        return field.who(); // binds: FunctionDecl who @8 in=A
    }
}
