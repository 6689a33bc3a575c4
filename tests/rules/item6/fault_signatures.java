package item6;

// Hiding needs the same parameter types; overloads and private static ancestors are not reported.
class FaultSignatures extends Base {
    static void f(int x) { // expect: "static" method 'f()' overrides "static" method in ancestor
    }

    static void f(String s) {
    }

    static void f(int[] values) {
    }

    static void h() {
    }

}

class FaultSignaturesDeeper extends FaultSignatures {
    static void f(java.lang.String s) { // expect: "static" method 'f()' overrides "static" method in ancestor
    }

    static void f(long l) {
    }
}
