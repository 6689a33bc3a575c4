package pc;

// A member class declared after its use hides a type of the unit's own package.
public class Box {
    int u(Object o) {
        Key v = null;
        int i = v.m(); // binds: NamedFunctionDecl m @15 in=Key
        int j = ((Key) o).m(); // binds: NamedFunctionDecl m @15 in=Key
        Key w = new Key(); // binds: constructor=ExplicitConstructorDecl Key @14
        return i + j + w.m(); // binds: NamedFunctionDecl m @15 in=Key
    }

    static class Key {
        Key() { }
        int m() { return 5; }
    }

    // A qualified name names the package's type, never the member type of the same simple name.
    int v(Object o) {
        return ((pc.Key) o).m(); // binds: NamedFunctionDecl m @5 in=Key
    }
}
