package pc;

// String is the class of the unit's package, not java.lang.String: A inherits the class-file member
// interface Node through it, which comes before the member class Node of the class around A.
public class a {
    public class Node { }

    public static class A extends String {
        void u() {
            Object v = Node.f;
            v = Node.f.toString();
        }
    }
}
