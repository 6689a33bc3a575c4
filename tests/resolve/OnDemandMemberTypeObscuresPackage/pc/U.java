// A member type imported on demand is a type in scope: as the leftmost name of a qualified name it obscures
// the package a, in a type name and in an expression, though the package a has a type String.
package pc;

import pc.Node.*;

public class U {
    public static class b {
        int f(Object o) {
            a.String v = null;
            int i = v.m(); // binds: NamedFunctionDecl m @7 in=String
            i += new a.String().m(); // binds: NamedFunctionDecl m @7 in=String
            int j = ((a.String) o).m(); // binds: NamedFunctionDecl m @7 in=String
            return i + j + a.String.k(); // binds: NamedFunctionDecl k @11 in=String
        }
    }
}
