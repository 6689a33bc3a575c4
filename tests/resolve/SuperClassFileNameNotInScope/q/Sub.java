// The same with a type imported by name.
package q;

import pc.C;

public class Sub extends a.b.C {
    int u() {
        return C.k(); // binds: NamedFunctionDecl k @6 in=C
    }
}
