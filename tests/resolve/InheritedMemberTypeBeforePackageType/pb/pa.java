// A member type the class inherits comes before the type of the unit's package named alike, whichever
// is a class file; the package's type named with its package stays that type.
package pb;

public class pa implements Key {
    public static a Node;

    int u(Object o) {
        int n = Node.m(); // binds: NamedFunctionDecl m @5 in=a
        a v = null;
        n += v.m(); // binds: NamedFunctionDecl m @5 in=a
        n += ((a) o).m(); // binds: NamedFunctionDecl m @5 in=a
        return n + new pb.a().m(); // binds: NamedFunctionDecl m @4 in=a
    }
}
