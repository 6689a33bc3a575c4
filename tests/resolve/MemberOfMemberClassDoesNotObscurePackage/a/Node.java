// The class Node of the package a.
package a;

public class Node {
    public int m() {
        return 1;
    }
}
