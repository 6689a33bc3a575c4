// Nor one of the unit's own package: b is the class imported on demand, and a field further out comes before
// a member type the class inherits.
package a;

import pc.*;

public class Base {
    int u() {
        return b.f.k(); // binds: NamedFunctionDecl k @7 in=b
    }
}

class Item {
    static Item b;

    static int k() { return 2; }

    class In extends Face {
        int u() {
            return b.k(); // binds: NamedFunctionDecl k @16 in=Item
        }
    }
}

class Face {
    interface b { }
}
