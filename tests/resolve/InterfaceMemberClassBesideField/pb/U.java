// Where only a type may stand, a field Node beside the member class Node inherited from J is never the
// name's meaning: in a class that implements J, and in a class declared in an interface that extends J,
// whose scope holds the interface's members and, past it, those of the class around the interface.
package pb;

class U implements pa.J {
    Object Node = null;

    int f() {
        return new Node().m(); // binds: NamedFunctionDecl m @7 in=Node
    }
}

interface I2 extends pa.J {
    class V {
        Object Node = null;

        int g(Object o) {
            Node n = new Node();
            int k = n.m(); // binds: NamedFunctionDecl m @7 in=Node
            return k + ((Node) o).m(); // binds: NamedFunctionDecl m @7 in=Node
        }
    }
}

class Outer {
    static int k() { return 3; }

    interface I3 extends pa.J {
        class W {
            int h() {
                int n = new Node().m(); // binds: NamedFunctionDecl m @7 in=Node
                return n + k(); // binds: NamedFunctionDecl k @27 in=Outer
            }
        }
    }
}
