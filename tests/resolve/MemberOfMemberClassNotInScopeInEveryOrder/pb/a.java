// A unit that names pc.C (through import pc.C.Key.*) before or after pc.Item is read: in pc.Item, C is
// the top-level class pc.C in every order, never Item.Node.C.
package pb;

import pc.C.Key.*;

public class a {
    static class C {
    }

    int u() {
        return new b().n(); // binds: NamedFunctionDecl n @11 in=b
    }
}
