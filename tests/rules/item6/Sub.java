package item6;

// Methods named like static methods of an ancestor: only those with the same parameter types hide one,
// and a private static method of an ancestor is hidden by nothing.
public class Sub extends Base {
    void f(String s) {
    }

    static void h() {
    }

    void g() {
    }

    void unrelated() {
    }

    // A member class of a checked class is never checked itself.
    static class Inner extends Base {
        void f(String s) {
        }
    }

    // The methods of a nested interface count as methods of the class.
    interface Callback {
        void f(long l);
    }
}
