// The member types of the member class Node are in scope in Node's body, not in Item's: there C is the
// top-level class pc.C.
package pc;

public class Item {
    public static class Node {
        public static class C {
            public int m() {
                return 2;
            }
        }

        int g() {
            C w = null;
            return w.m(); // binds: NamedFunctionDecl m @8 in=C
        }
    }

    int f() {
        C v = null;
        return v.m(); // binds: NamedFunctionDecl m @5 in=C
    }
}
