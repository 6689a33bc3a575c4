package item7;

// References that do not count: right-hand sides, local initializers, selections through other objects.
public class NoCounts {
    int a;
    int b;
    NoCounts other;
    Holder h;

    NoCounts() { // expect: Uninitialized field 'a' on line 5 // expect: Uninitialized field 'b' on line 6 // expect: Uninitialized field 'h' on line 8 // expect: Uninitialized field 'other' on line 7
        int t = (a = 1);
        other.b = 1;
        int u = b;
        h.x = 1;
        t = other.a;
    }

    // The parameter hides the field: neither side of a = a is the field.
    NoCounts(int a) { // expect: Uninitialized field 'a' on line 5 // expect: Uninitialized field 'b' on line 6
        a = a;
        other = this;
        h = null;
    }

    NoCounts(int a, int b) {
        this.a = a;
        this.b = b;
        this.other = null;
        this.h = null;
    }

    static class Holder {
        int x;
    }
}
