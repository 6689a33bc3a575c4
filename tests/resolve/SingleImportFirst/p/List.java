// A class named like java.util.List.
package p;

public class List {
    public int first() {
        return 0;
    }
}
