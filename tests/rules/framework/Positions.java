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
    static int probe() {
        return 1;
    }
}
