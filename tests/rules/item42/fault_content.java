// If statements inside braced parts are checked, and a part is empty by what it holds.
class FaultContent63 {
    int total;

    void braced(boolean a, boolean b, Object lock) {
        if (a) {
            total++;
            if (b) ; // expect: The "if" statement has an empty body
        } else {
            if (b) // expect: "if else" statement with empty body
                ;
            else
                total--;
        }
        while (a) {
            if (b) { // expect: The "if" statement has an empty body
            }
            a = false;
        }
    }

    void content(boolean a, Object lock) {
        if (a)
            total = 1;
        else synchronized (lock) {
            total++;
        }
        if (a)
            total = 2;
        else
            done: total++;
        if (a)
            total = 3;
        else { // expect: "if else" statement with empty body
            ;
        }
        if (a)
            empty: ; // expect: The "if" statement has an empty body
        if (a)
            synchronized (lock) {
                total++;
            }
    }
}
