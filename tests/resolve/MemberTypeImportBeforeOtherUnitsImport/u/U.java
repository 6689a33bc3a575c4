// The single-type import of the member type p1.A.B shadows p3's B, which the on-demand import offers,
// whichever unit is read first: V, of the same package, imports p3.B by name.
package u;

import p1.A.B;
import p3.*;

class U {
    int f() {
        return new B().b1(); // binds: NamedFunctionDecl b1 @9 in=B
    }

    B field;

    int g(Object o) {
        return field.b1() + ((B) o).b1(); // binds: NamedFunctionDecl b1 @9 in=B
    }
}
