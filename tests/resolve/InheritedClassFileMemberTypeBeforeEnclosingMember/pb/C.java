// A member type a class inherits (from a class file too) comes before a member type of a class around it,
// also one declared further down, and before the class's own name.
package pb;

public class C {
    class b {
        class In extends pb.b {
            int u() {
                return String.s; // binds: FieldDecl s @7 in=String
            }
        }
    }

    public static class String {
        public static int s = 3;
    }

    static class pa extends pb.Face.Item {
        static int s = 4;

        int u() {
            return pa.s; // binds: FieldDecl s @7 in=pa
        }
    }
}
