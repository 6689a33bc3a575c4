// Each chain of additions is judged on its own.
package item64;

class FaultChains {
    static void f(String a, int b) {
    }

    static void h(int a, String b) {
    }

    void chains(String s, int n) {
        f("a" + s, 1 + 2);
        h(1 + 2, "b" + s);
        f("a" + 1, 2 + 3);
        f("a" + 1 + 2, 3 + 4); // expect: Do not use mathematical "+" operations meshed with string concatenation
        h(1 + 2, "b" + 3 + 4); // expect: Do not use mathematical "+" operations meshed with string concatenation
        s = s + (n + 1) + 2;
    }
}
