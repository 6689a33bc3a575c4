// A simple name that is also a package's is a variable first: the field a class around the use inherits
// comes before the member type the class inherits.
package a;

public class pa extends pc.Node.a {
    public static int s = 3;

    class Key implements pc.Node {
        int u() {
            return a.s; // binds: FieldDecl s @6 in=pa
        }
    }
}
