// A simple name that no variable has, before a field: the member class the class inherits.
package pb;

public class Sub extends a.Item {
    int u() {
        int i = b.s; // binds: FieldDecl s @5 in=b
        return i + b.k(); // binds: NamedFunctionDecl k @7 in=b
    }
}
