// A class of pc named like java.lang.String.
package pc;

public class String {
    public static int k() {
        return 1;
    }
}
