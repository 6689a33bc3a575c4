// A member type hides a type of the same name declared around its class in the whole body, also where
// it is named before its declaration: a member type of the class around, a top-level type of the unit.
// Elsewhere the name stays the type around.
package p;

public class Item {
    public interface Node {
        int m();
    }

    public class a {
        int u(Object o) {
            Node v = null;
            int n = v.m(); // binds: NamedFunctionDecl m @24 in=Node
            n += ((Node) o).m(); // binds: NamedFunctionDecl m @24 in=Node
            return n + new Node().m(); // binds: NamedFunctionDecl m @24 in=Node
        }

        int w(Other o) {
            return o.k(); // binds: NamedFunctionDecl k @28 in=Other
        }

        public class Node {
            public int m() { return 1; }
        }

        class Other {
            int k() { return 2; }
        }
    }

    public class b {
        int u(Node v, Other o) {
            int n = v.m(); // binds: NamedFunctionDecl m @8
            return n + o.k(); // binds: NamedFunctionDecl k @41 in=Other
        }
    }
}

class Other {
    int k() { return 3; }
}
