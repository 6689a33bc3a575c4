// Positions the probe rule reports at: every call of probe() is reported at the current position, which
// the statement hooks and the local variable declarations move.
public class Positions {
    int first = probe(); // expect unlocated: probe in [Positions]

    int statements(int k, Object lock) throws Exception {
        int a = 1,
            b = probe(); // expect: probe in [Positions]
        probe(); // expect: probe in [Positions]
        if (probe() > a) { // expect: probe in [Positions]
            k++;
        }
        while (k > probe()) { // expect: probe in [Positions]
            k--;
        }
        do {
            k++; // expect: probe in [Positions]
        } while (k < probe()); // the body was entered last
        for (int i = 0; // expect: probe in [Positions]
             i < probe(); i++) {
            k += i;
        }
        switch (probe()) { // expect: probe in [Positions]
        case 1:
            k = k
                + probe(); // expect: probe in [Positions]
            break;
        default:
        }
        synchronized (lock) {
            k = probe(); // expect: probe in [Positions]
        }
        if (k > 3) {
            throw new IllegalStateException("k " + probe()); // expect: probe in [Positions]
        }
        return
            probe(); // expect: probe in [Positions]
    }
    int usesLocal() {
        int c = probe(); // expect: probe in [Positions]
        return c; // a use of c is its declaration, whose initialiser is not walked again
    }

    // Each member below reports at the position the method before it left: the last statement entered.
    void endsWithBreak(int k) {
        while (k > 0) {
            break; // expect: probe in [Positions]
        }
    }
    int afterBreak = probe();

    void endsWithContinue(int k) {
        for (; k > 0; k--) {
            continue; // expect: probe in [Positions]
        }
    }
    int afterContinue = probe();

    void endsWithDeclaration(int k) {
        k++; // expect: probe in [Positions]
        int c = k;
    }
    int afterDeclaration = probe();

    void endsWithEmptyCaseGroup(int k) {
        switch (k) {
        case 1:
            k++;
        case 2:
        default:
        } // expect: probe in [Positions]
    }
    int afterCaseGroup = probe();

    void endsWithLocalClass() {
        class Local {
            int inLocal = probe();
        } // expect: probe in [Local]
    }

    static int probe() {
        return 1;
    }
}
