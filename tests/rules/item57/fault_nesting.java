// Latin-1 text. A nested switch gives the enclosing one its state back, and labelled statements are walked.
class FaultNesting57 {
    int total;

    void nested(int x) {
        switch (x) {
        case 0:
            switch (total) {
            case 1:
                deep: // expect: Don't use Textlabel 'deep' inside "switch" statement
                total = 2;
            }
            later: // expect: Don't use Textlabel 'later' inside "switch" statement
            total = 3;
            break;
        default:
            case9: // expect: Didn't you mean to write 'case 9'?
            total = 4;
        }
    }

    void labelled(int x) {
        loop:
        while (x > 0) {
            switch (x) {
            case 1:
                inLoop: // expect: Don't use Textlabel 'inLoop' inside "switch" statement
                for (;;) {
                    inner: // expect: Don't use Textlabel 'inner' inside "switch" statement
                    x--;
                    break inLoop;
                }
            }
            x--;
        }
    }

    void wide(int x) {
        switch (x) {
        case 0:
            café: // expect: Don't use Textlabel 'café' inside "switch" statement
            x++;
        }
    }
}
