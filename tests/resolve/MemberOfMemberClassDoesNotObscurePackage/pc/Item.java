// Item.Node.a is in scope in Node's body only: in Item the leftmost a of a.Node is the package a.
package pc;

public class Item {
    public static class Node {
        public class a {
        }

        public int m() {
            return 2;
        }
    }

    int f() {
        return new a.Node().m(); // binds: NamedFunctionDecl m @5 in=Node
    }

    a.Node field;

    int g() {
        return field.m(); // binds: NamedFunctionDecl m @5 in=Node
    }
}
