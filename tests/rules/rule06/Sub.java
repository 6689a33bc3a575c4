package rule06;

// Methods named like static methods of an ancestor, whatever their parameters.
public class Sub extends Base {
    void f(String s) { // expect: "static" method 'f()' overrides "static" method in ancestor
    }

    static void h() { // expect: "static" method 'h()' overrides "static" method in ancestor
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
        void f(long l); // expect: "static" method 'f()' overrides "static" method in ancestor
    }
}
