// A class with a member class that P.b inherits; a cast to P.b here reaches P.b's header first when this
// unit is resolved first.
package q.r;

public class N {
    public static class S {
        public int m() {
            return 1;
        }
    }

    public static class U {
        int f(Object o) {
            return ((P.b) o).g(); // binds: NamedFunctionDecl g @13 in=b
        }
    }
}
