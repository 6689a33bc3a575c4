// Imports pa's List by name: the import belongs to this unit alone, whichever unit is read first.
package pb;

import pa.List;

class S {
    int g() {
        return new List().za() + List.total(); // binds: NamedFunctionDecl za @5 in=List
    }
}
