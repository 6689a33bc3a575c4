// The class whose member types pc.U imports on demand: a is named like the package a.
package pc;

public class Node {
    public interface a {
        class String {
            public int m() {
                return 1;
            }

            public static int k() {
                return 2;
            }
        }
    }
}
