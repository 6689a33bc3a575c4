package item6;

// Static methods (two overloads of f, a private one) and an instance method.
public class Base {
    static void f() {
    }

    static void f(int a) {
    }

    private static void h() {
    }

    void g() {
    }
}
