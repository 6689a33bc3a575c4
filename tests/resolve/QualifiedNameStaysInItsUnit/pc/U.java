// Item is the class of the unit's own package, before the on-demand import of pb, whatever N names.
package pc;

import pb.*;

class U {
    int f(Object o) {
        return new Item().zc() + ((Item) o).zc(); // binds: NamedFunctionDecl zc @6 in=Item
    }
}
