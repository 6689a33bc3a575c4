// A class of the package pc named like the subpackage a.b.
package pc;

public class b {
    public static b f;

    public static int k() { return 1; }
}
