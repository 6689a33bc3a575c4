package item7;

// References that count for a field in a constructor.
public class Counts {
    Object a;
    int b;
    int c;
    int d;
    int[] e;
    Object f;

    Counts() {
        this.a = null;
        b++;
        c += 1;
        use(d);
        e[0] = 1;
        if (f == null) {
            return;
        }
    }

    Counts(int x) { // expect: Uninitialized field 'a' on line 5 // expect: Uninitialized field 'c' on line 7 // expect: Uninitialized field 'd' on line 8 // expect: Uninitialized field 'e' on line 9 // expect: Uninitialized field 'f' on line 10
        this(x, x);
    }

    Counts(int x, int y) { // expect: Uninitialized field 'a' on line 5 // expect: Uninitialized field 'c' on line 7 // expect: Uninitialized field 'd' on line 8 // expect: Uninitialized field 'e' on line 9 // expect: Uninitialized field 'f' on line 10
        b = x;
    }

    static void use(int v) {
    }
}
