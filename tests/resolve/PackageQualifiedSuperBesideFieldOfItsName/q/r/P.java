// The super class q.r.N of the member class b is named under the package q, beside P's field q: the
// qualifier of a type name is a package, never the field, whichever unit reaches b's header first.
package q.r;

public class P {
    public static q.r.P.b.S q;

    int h() {
        return q.m(); // binds: NamedFunctionDecl m @7 in=S
    }

    public class b extends q.r.N {
        public int g() {
            return 2;
        }
    }
}
