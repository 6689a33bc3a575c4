// List is the class of the unit's own package, before the on-demand import of pa, whatever S imports.
package pb;

import pa.*;

class U {
    int f(Object o) {
        return new List().zb() + ((List) o).zb(); // binds: NamedFunctionDecl zb @6 in=List
    }

    int g() {
        return List.count(); // binds: NamedFunctionDecl count @10 in=List
    }
}
