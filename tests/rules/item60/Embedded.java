// Assignments nested in the value of another assignment: one report per expression statement at most.
package item60;

public class Embedded {
    int f;
    int g = f = 2;

    int read() {
        return 1;
    }

    int call(int v) {
        return v;
    }

    void chains(int a, int b, int c, int d, boolean flag) {
        a = b = 0; // expect: Do not nest "=" inside of "="
        a = b = c = 0; // expect: Do not nest "=" inside of "="
        a += (b -= 1); // expect: Do not nest "-=" inside of "+="
        c = d = 0; // expect: Do not nest "=" inside of "="
        a = call(b = 1); // expect: Do not nest "=" inside of "="
        a = flag ? (c = 1) : 2; // expect: Do not nest "=" inside of "="
        a = b + (c *= 2); // expect: Do not nest "*=" inside of "="
        a = call(b) + (c = d); // expect: Do not nest "=" inside of "="
        if ((c = read()) != 0) {
            a = d;
        }
        int e = b = 0;
        a += b;
        call(a = 1);
    }

    void innerOperators(int a, int b) {
        a = (b += 1); // expect: Do not nest "+=" inside of "="
        a = (b -= 1); // expect: Do not nest "-=" inside of "="
        a = (b *= 1); // expect: Do not nest "*=" inside of "="
        a = (b /= 1); // expect: Do not nest "/=" inside of "="
        a = (b %= 1); // expect: Do not nest "%=" inside of "="
        a = (b &= 1); // expect: Do not nest "&=" inside of "="
        a = (b ^= 1); // expect: Do not nest "^=" inside of "="
        a = (b |= 1); // expect: Do not nest "|=" inside of "="
        a = (b <<= 1); // expect: Do not nest "<<=" inside of "="
        a = (b >>= 1); // expect: Do not nest ">>=" inside of "="
        a = (b >>>= 1); // expect: Do not nest ">>>=" inside of "="
    }

    void outerOperators(int a, int b) {
        a += (b = 1); // expect: Do not nest "=" inside of "+="
        a -= (b = 1); // expect: Do not nest "=" inside of "-="
        a *= (b = 1); // expect: Do not nest "=" inside of "*="
        a /= (b = 1); // expect: Do not nest "=" inside of "/="
        a %= (b = 1); // expect: Do not nest "=" inside of "%="
        a &= (b = 1); // expect: Do not nest "=" inside of "&="
        a ^= (b = 1); // expect: Do not nest "=" inside of "^="
        a |= (b = 1); // expect: Do not nest "=" inside of "|="
        a <<= (b = 1); // expect: Do not nest "=" inside of "<<="
        a >>= (b = 1); // expect: Do not nest "=" inside of ">>="
        a >>>= (b = 1); // expect: Do not nest "=" inside of ">>>="
    }

    int outsideStatements(int a, int b) {
        if ((a = b = 1) > 0) { // expect: Do not nest "=" inside of "="
        }
        while ((a = b = 2) > 0) { // expect: Do not nest "=" inside of "="
        }
        a = b = 3; // expect: Do not nest "=" inside of "="
        return a = b = 4; // expect: Do not nest "=" inside of "="
    }

    Runnable task = new Runnable() {
        public void run() {
            int x;
            int y;
            x = y = 1; // expect: Do not nest "=" inside of "="
        }
    };
}
