// If statements with an empty then-part or else-part.
public class EmptyIf {
    int total;

    void singleStatements(boolean a) {
        if (a)
            ; // expect: The "if" statement has an empty body
        if (a) // expect: "if else" statement with empty body
            ;
        else
            total = 1;
        if (a)
            total = 2;
        else
            ; // expect: "if else" statement with empty body
        if (a) // expect: "if else" statement with empty body
            ;
        else
            ;
        if (a)
            total = 3;
        else
            total = 4;
    }

    int jumps(boolean a) {
        if (a)
            return 1;
        if (a)
            return 2;
        else
            ; // expect: "if else" statement with empty body
        return 0;
    }

    void blocks(boolean a, boolean b) {
        if (a) { // expect: The "if" statement has an empty body
        }
        if (a) {
            total = 1;
        } else { // expect: "if else" statement with empty body
        }
        // A braced then-part is walked.
        if (a) {
            if (b) ; // expect: The "if" statement has an empty body
        }
        // An unbraced one is, and its statement is decided first.
        if (a)
            if (b)
                ; // expect: The "if" statement has an empty body
        if (a)
            total = 5;
        else if (b)
            ; // expect: The "if" statement has an empty body
        // Loops directly in a part are walked.
        if (a)
            while (b) {
                if (total > 9)
                    ; // expect: The "if" statement has an empty body
                b = false;
            }
    }

    void others(boolean a) {
        // A synchronized statement is not empty.
        if (a)
            synchronized (this) {
                total++;
            }
        else
            ; // expect: "if else" statement with empty body
        if (a)
            total = 1;
        else
            synchronized (this) {
                total++;
            }
    }

    Runnable task = new Runnable() {
        public void run() {
            if (total > 0)
                ; // expect: The "if" statement has an empty body
        }
    };
}
