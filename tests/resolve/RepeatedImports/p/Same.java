// A class named like one of package q.
package p;

public class Same {
    public int fromP() {
        return 1;
    }
}
