// Numeric literals added next to each other in a string concatenation, and the near misses.
package item64;

public class Concatenation {
    String field = "a" + 1 + 2;

    static void f(String a, int b) {
    }

    static String g(String s) {
        return s;
    }

    String returned() {
        return "r" + 1 + 2;
    }

    void cases(int n, String s) {
        System.out.println("sum " + 1 + 2); // expect: Do not use mathematical "+" operations meshed with string concatenation
        System.out.println("sum " + (1 + 2)); // expect: Do not use mathematical "+" operations meshed with string concatenation
        s = "x" + 1L + 2.0; // expect: Do not use mathematical "+" operations meshed with string concatenation
        s = "x" + 1.5f + 2.5; // expect: Do not use mathematical "+" operations meshed with string concatenation
        s = 1 + 2 + "x"; // expect: Do not use mathematical "+" operations meshed with string concatenation
        f("a" + s, 1 + 2);
        s = g("x" + 1 + 2); // expect: Do not use mathematical "+" operations meshed with string concatenation
        n = 1 + 2;
        s = "x" + n + 2;
        s = "x" + 'c' + 1;
        s = "x" + 1 + n + 2;
        s = "x" + 1;
        String t = "x" + 1 + 2;
        g(g("x" + 1 + 2));
        if (("x" + 1 + 2).length() > 0) {
            s = t;
        }
    }

    // The constructor and the initializer block of a class are examined where the class declares them,
    // not again at every statement that creates an instance.
    static class Built {
        String text;
        {
            String early = "e" + 1 + 2;
            text = early;
        }
        Built() {
            String late = "l" + 1 + 2;
            text = "c" + 1 + 2; // expect: Do not use mathematical "+" operations meshed with string concatenation
        }
        Built(String given) {
            text = given;
        }
    }

    void creations(String s) {
        new Built();
        Built made = null;
        made = new Built();
        new Built("n" + 1 + 2); // expect: Do not use mathematical "+" operations meshed with string concatenation
        s = new StringBuffer("b" + 3 + 4).toString(); // expect: Do not use mathematical "+" operations meshed with string concatenation
    }

    Runnable task = new Runnable() {
        public void run() {
            System.out.println("r" + 1 + 2); // expect: Do not use mathematical "+" operations meshed with string concatenation
        }
    };
}
