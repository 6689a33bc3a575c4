// A simple name never names a subpackage of a package imported on demand: b is the class of the unit's package.
package pc;

import a.*;

public class U {
    b v;

    int u() {
        return v.k() + b.k(); // binds: NamedFunctionDecl k @7 in=b
    }
}
