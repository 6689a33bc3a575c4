// A source class of package pa, named like the member interface that pa/U.java imports.
package pa;

public class Key {
    public static int s = 2;

    public int m() {
        return 2;
    }
}
