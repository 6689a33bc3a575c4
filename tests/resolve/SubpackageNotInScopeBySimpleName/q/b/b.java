// A class b of the package q.b, whose name is also the last name of its package.
package q.b;

public class b {
    public static int s = 1;

    public int m() {
        return 2;
    }

    public static int k() {
        return 3;
    }
}
