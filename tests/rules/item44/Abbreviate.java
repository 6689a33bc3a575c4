// Plain assignments that an abbreviated assignment operator could express, and their near misses.
package item44;

public class Abbreviate {
    int field;
    int other = field = field + 1;
    int[] cells = new int[4];

    void arithmetic(int x, int y, int z) {
        x = x + 1; // expect: Use the abbreviated assignment operator "+="
        x = 1 + x; // expect: Use the abbreviated assignment operator "+="
        x = x - y; // expect: Use the abbreviated assignment operator "-="
        x = y - x;
        x = x + y - z; // expect: Use the abbreviated assignment operator "+="
        x = y + x - z; // expect: Use the abbreviated assignment operator "+="
        x = y + (z + x); // expect: Use the abbreviated assignment operator "+="
        x = y * x; // expect: Use the abbreviated assignment operator "*="
        x = x / y; // expect: Use the abbreviated assignment operator "/="
        x = y / x;
        x = x % y; // expect: Use the abbreviated assignment operator "%="
        x = x << 2; // expect: Use the abbreviated assignment operator "<<="
        x = x >> 2; // expect: Use the abbreviated assignment operator ">>="
        x = x >>> 2; // expect: Use the abbreviated assignment operator ">>>="
        x = 2 >>> x;
        x = y | x; // expect: Use the abbreviated assignment operator "|="
        x = x ^ y; // expect: Use the abbreviated assignment operator "^="
        x = y & x; // expect: Use the abbreviated assignment operator "&="
        x = x * x; // expect: Use the abbreviated assignment operator "*="
        x = (x + 1) * 2;
        x = -x + 1;
        x += x + 1;
        x = (y = y + 1);
        x = y;
        x = y + z;
    }

    void references(Abbreviate that) {
        this.field = this.field + 1;
        cells[0] = cells[0] + 1;
        that.field = that.field + 1;
        field = field + 1; // expect: Use the abbreviated assignment operator "+="
    }

    void strings(String s) {
        s = "a" + s;
        s = s + "a"; // expect: Use the abbreviated assignment operator "+="
        s = "a" + s + "b";
        s = s + "a" + "b"; // expect: Use the abbreviated assignment operator "+="
    }

    void wrappers(Integer n, Long m) {
        n = 1 + n; // expect: Use the abbreviated assignment operator "+="
        m = m * 2L; // expect: Use the abbreviated assignment operator "*="
    }

    void positions(int x) {
        int i = 0;
        i = i + 1; // expect: Use the abbreviated assignment operator "+="
        for (int k = 0; k < 3; k = k + 1) { // expect: Use the abbreviated assignment operator "+="
        }
        int j = i = i - 1; // expect: Use the abbreviated assignment operator "-="
        while ((x = x - 1) > 0) { // expect: Use the abbreviated assignment operator "-="
        }
        field = j;
    }

    // A name that nothing declares is a node of its own at each use: the target never matches.
    void unbound() {
        missing = missing + 1;
        absent(missing = missing * 2);
    }

    Runnable task = new Runnable() {
        public void run() {
            int q = 1;
            q = q * 3; // expect: Use the abbreviated assignment operator "*="
        }
    };
}
