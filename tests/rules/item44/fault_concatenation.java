// String concatenation does not commute: x = y + x is advised as x += y only for numbers.
package item44;

class FaultConcatenation {
    java.lang.String text;

    void qualified(java.lang.String s, java.lang.Integer n, java.lang.StringBuffer b) {
        s = "a" + s;
        s = s + "a"; // expect: Use the abbreviated assignment operator "+="
        text = "<" + text;
        text = text + ">"; // expect: Use the abbreviated assignment operator "+="
        s = "a" + s + "b";
        n = 2 + n; // expect: Use the abbreviated assignment operator "+="
    }

    void objects(Object o, CharSequence c) {
        o = "a" + o;
        c = "a" + c;
        c = c + "a"; // expect: Use the abbreviated assignment operator "+="
    }

    void numbers(long l, double d, java.lang.Long w) {
        l = 3 + l; // expect: Use the abbreviated assignment operator "+="
        d = 1.5 + d + 2; // expect: Use the abbreviated assignment operator "+="
        w = 1L + w; // expect: Use the abbreviated assignment operator "+="
    }
}
