// Member types that an on-demand import brings in come after the unit's single-type imports and its own
// package, whichever unit is read first: Item is pb.Item, Key is pc.Key.
package pc;

import pa.Outer.*;
import pb.Item;

class V {
    int g() {
        return new Item().m() + new Key().k(); // binds: NamedFunctionDecl m @5 in=Item // binds: NamedFunctionDecl k @5 in=Key
    }
}
