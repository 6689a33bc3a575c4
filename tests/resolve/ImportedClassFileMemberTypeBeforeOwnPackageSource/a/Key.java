// A class file that pa/U.java's on-demand import of package a offers under the name Key.
package a;

public class Key {
    public static int s = 1;

    public int m() {
        return 1;
    }
}
