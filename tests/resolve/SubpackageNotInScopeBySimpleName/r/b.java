// The class that q.U imports on demand, named like the subpackage q.b.
package r;

public class b {
    public int m() {
        return 4;
    }

    public static int k() {
        return 5;
    }

    public static int s = 6;
}
