package item7;

// Methods called from a constructor count one level deep; constructors reached through this(...) and
// new count whole, and a constructor that reaches itself again is walked once.
public class Calls {
    int a;
    int b;
    int c;

    Calls() { // expect: Uninitialized field 'b' on line 7
        init();
    }

    Calls(int x) { // expect: Uninitialized field 'a' on line 6 // expect: Uninitialized field 'b' on line 7 // expect: Uninitialized field 'c' on line 8
        new Calls(x + 1);
    }

    Calls(String s) {
        this();
        b = 1;
    }

    // Through new, this(...) twice and a method call: everything counts.
    Calls(long l) {
        this.init2();
        new Calls(true);
    }

    Calls(boolean z) {
        this(z ? "" : null);
    }

    void init() {
        a = 1;
        c = 1;
        init2();
    }

    void init2() {
        b = 1;
    }
}
