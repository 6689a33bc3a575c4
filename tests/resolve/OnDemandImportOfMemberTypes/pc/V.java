// The on-demand import of the class Outer brings in its member types, whichever unit is read first; pb's
// Item is not visible here.
package pc;

import pa.Outer.*;

class V {
    int g() {
        return new Item().m(); // binds: NamedFunctionDecl m @9 in=Item
    }

    int h() {
        return new Key().k(); // binds: NamedFunctionDecl k @15 in=Key
    }

    Item field;

    int i(Object o) {
        return field.m() + ((Item) o).m(); // binds: NamedFunctionDecl m @9 in=Item
    }
}
