// A member declaration stands for itself: a member interface's field named like a field of the class
// around it.
package p;

public class Holder {
    static final int LIMIT = 1;

    interface Limits {
        int LIMIT = 2;
    }

    int limits() {
        return LIMIT + Limits.LIMIT;
    }
}
