// The member class b implements pa.Key.Node, named like the field Node of S: b.In is the member class In
// that b inherits from that interface. The interface's name is a type name qualified by its class, never the
// field, whichever unit names b first (pb/T.java names pc.S.b.In).
package pc;

public class S {
    public b.In Node;

    public void u() {
        Node.k(); // binds: NamedFunctionDecl k @6 in=In
    }

    public static class b implements pa.Key.Node {
    }
}
