// A class of the package pa.c.
package pa.c;

public class D {
    public int m() {
        return 4;
    }
}
