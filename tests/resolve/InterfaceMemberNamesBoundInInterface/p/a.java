// The names in the declarations of an interface declared in a class are bound in the interface: its member
// types come before those of the class around it, both declared further down.
package p;

public class a {
    int v(b x) {
        return x.get().m(); // binds: NamedFunctionDecl m @21 in=a
    }

    public interface b {
        Node a = null;

        Node get();

        class Key {
            int u() {
                return a.m(); // binds: NamedFunctionDecl m @21 in=a
            }
        }

        interface Node { int m(); }
    }

    public interface Node { int m(); }
}
