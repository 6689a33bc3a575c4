// An unbraced if-else as the then-part of an if statement.
public class DanglingElse {
    int total;

    void check(boolean a, boolean b) {
        if (a) // expect: Possible confusion: which "if" does the "else" belong to?
            if (b)
                total = 1;
            else
                total = 2;
        // Braces make the intent plain.
        if (a) {
            if (b) total = 1; else total = 2;
        }
        // No else-part: nothing dangles.
        if (a)
            if (b) total = 3;
        // A chain is fine.
        if (a) total = 1;
        else if (b) total = 2;
        else total = 3;
        // Statements in then-parts and else-parts are checked in turn.
        if (a) {
            if (b) // expect: Possible confusion: which "if" does the "else" belong to?
                if (a) total = 4; else total = 5;
        } else
            if (b) // expect: Possible confusion: which "if" does the "else" belong to?
                if (a) total = 6; else total = 7;
        // The rule walks into loops too.
        while (total > 0) {
            total--;
            if (a) if (b) total = 8; else total = 9; // expect: Possible confusion: which "if" does the "else" belong to?
        }
    }

    Runnable task = new Runnable() {
        public void run() {
            if (total > 0) // expect: Possible confusion: which "if" does the "else" belong to?
                if (total > 1) total = 0; else total = 1;
        }
    };
}
