// A field pc does not qualify pc.String: it is the class String of the unit's own package pc.
package pc;

public class K {
    static K pc;

    int u(Object o) {
        pc.String w = null;
        int n = w.m(); // binds: NamedFunctionDecl m @4 in=String
        return n + ((pc.String) o).m(); // binds: NamedFunctionDecl m @4 in=String
    }
}
