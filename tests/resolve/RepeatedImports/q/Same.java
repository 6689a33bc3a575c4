// A class named like one of package p.
package q;

public class Same {
    public int fromQ() {
        return 2;
    }
}
