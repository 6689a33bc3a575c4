// The package a, with a type named like the member type of Node.a.
package a;

public class String {
    public int m() {
        return 3;
    }

    public static int k() {
        return 4;
    }
}
