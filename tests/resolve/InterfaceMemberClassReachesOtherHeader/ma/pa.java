// A class b in an interface's body reaches the header of mb.Node, which names mb.b: that header's names are
// bound in its own unit, not in the interface whose member list led there.
package ma;

public interface pa {
    public class b {
        int f() {
            mb.Node n = null;
            return n.m(); // binds: NamedFunctionDecl m @5 in=b
        }
    }
}
