package pc;

import pd.Key;

// A member class declared after its use hides a type imported by its name.
public class Base {
    public int u(Object o) {
        Key w = new Key(); // binds: constructor=ExplicitConstructorDecl Key @14
        int i = w.m(); // binds: NamedFunctionDecl m @15 in=Key
        return i + ((Key) o).m(); // binds: NamedFunctionDecl m @15 in=Key
    }

    public static class Key {
        public Key() { }
        public int m() { return 4; }
    }
}
