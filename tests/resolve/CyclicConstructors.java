// Cyclic inheritance between two classes: a constructor met again on the way round the cycle is one
// candidate, so creating either class picks its own constructor without an ambiguity.
class P extends Q { }

class Q extends P {
    Q(int x) { }
}

class R extends R {
    R(String s) { }
}

class MakesCycles {
    void run() {
        Object first = new P();
        Object second = new Q(1);
        Object third = new R("r");
        Object fourth = new Q(); // expect: Call to Q doesn't match available functions // expect: No valid constructor for type Q found
    }
}
