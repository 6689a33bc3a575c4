// The top-level class C of the package pc.
package pc;

public class C {
    public int m() {
        return 1;
    }
}
