// A field in scope obscures a type of the same name as the leftmost name of an ambiguous name, also when
// the field is declared further down than the member class that holds the use.
package p;

public class T {
    public static class c {
        public static c pc;

        public void m() { }
    }

    public static class b {
        public void u() {
            int i = T.s; // binds: FieldDecl s @4 in=Q
            c.pc.m(); // binds: NamedFunctionDecl m @7 in=Q
        }
    }

    public static Q T = null;
    public static Q c = null;
    public static final int s = 1;
}
