// A class of the package pa.
package pa;

public class b {
    public static int s = 2;

    public static int k() {
        return 3;
    }
}
