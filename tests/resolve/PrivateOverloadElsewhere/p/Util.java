package p;

// A private overload is a candidate only inside its own outermost class.
public class Util {
    public static String index(Object obj, int idx) { return "x"; }

    private static int index(java.util.Iterator it, int idx) { return 0; }

    static class Nested {
        int inside(java.util.Iterator it) {
            return index(it, 0);
        }
    }
}
