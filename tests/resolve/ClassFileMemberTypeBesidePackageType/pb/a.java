// pa.a names the member class of pa, not the class a of pa's package, nor this class.
package pb;

import a.b.pa;

public class a {
    static class In {
        int f() {
            pa.a v = null;
            pa.a.C w = null;
            int i = v.m(); // binds: NamedFunctionDecl m @6 in=a
            return i + w.m(); // binds: NamedFunctionDecl m @11 in=C
        }
    }
}
