// Text labels inside switch statements.
public class TextLabels {
    int total;

    void labels(int x) {
        switch (x) {
        case 0:
        case1: // expect: Didn't you mean to write 'case 1'?
            total = 1;
        cases: // expect: Didn't you mean to write 'case s'?
            total = 2;
        Case1: // expect: Don't use Textlabel 'Case1' inside "switch" statement
            total = 3;
        done: // expect: Don't use Textlabel 'done' inside "switch" statement
            total = 4;
        casing: // expect: Don't use Textlabel 'casing' inside "switch" statement
            total = 5;
            // Only the first label of a statement is examined.
        first: second: // expect: Don't use Textlabel 'first' inside "switch" statement
            total = 7;
        }
    }

    void nestedStatements(int x, boolean more) {
        switch (x) {
        case 0:
            if (more) {
                inIf: // expect: Don't use Textlabel 'inIf' inside "switch" statement
                total++;
            }
            while (more) {
                inLoop: // expect: Don't use Textlabel 'inLoop' inside "switch" statement
                more = false;
            }
            break;
        default:
            {
                inBlock: // expect: Don't use Textlabel 'inBlock' inside "switch" statement
                total--;
            }
        }
    }

    void afterNestedSwitch(int x) {
        switch (x) {
        case 0:
            before: // expect: Don't use Textlabel 'before' inside "switch" statement
            total = 1;
            switch (total) {
            case 1:
                total = 2;
            }
            after: // expect: Don't use Textlabel 'after' inside "switch" statement
            total = 3;
        }
    }

    void outsideSwitch() {
        outer:
        for (int i = 0; i < 2; i++) {
            switch (i) {
            case 0:
                inner: // expect: Don't use Textlabel 'inner' inside "switch" statement
                total++;
            }
        }
        plain:
        total = 0;
    }

    Runnable task = new Runnable() {
        public void run() {
            switch (total) {
            case 0:
            caseA: // expect: Didn't you mean to write 'case A'?
                total = 1;
            }
        }
    };
}
