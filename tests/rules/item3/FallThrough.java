// Switch label groups reached by falling through from the group before them. A report carries the
// position of the group that falls through, which is the line where the parser closed that group: the
// line of the label that follows it.
public class FallThrough {
    int total;

    int groups(int x, boolean more) {
        int r = 0;
        // Two labels in a row are one group; the last group is never looked at.
        switch (x) {
        case 1:
        case 2:
            r = 1;
            break;
        case 3:
            r = 3;
        }
        // Reported at the group that falls through.
        switch (x) {
        case 1:
            r = 1;
        case 2: // expect: Missing "break" or "return"
            r = 2;
            break;
        case 3:
            r = 3;
        default: // expect: Missing "break" or "return"
            r = 0;
        }
        // Labels ending the switch form a group without statements, reached like any other.
        switch (x) {
        case 1:
            r = 1;
        case 2: // expect: Missing "break" or "return"
        }
        // Any jump anywhere in the group counts.
        switch (x) {
        case 1:
            while (more) {
                break;
            }
        case 2:
            if (more)
                return 2;
        case 3:
            throw new IllegalStateException();
        default:
            r = 5;
        }
        return r;
    }

    int nested(int x, int y) {
        int r = 0;
        // Jumps in a nested switch count for that switch only.
        switch (x) {
        case 1:
            switch (y) {
            case 2:
                return 2;
            default:
                return 3;
            }
        case 3: // expect: Missing "break" or "return"
            r = 3;
        }
        return r;
    }

    void loops(int[] values) {
        for (int i = 0; i < values.length; i++) {
            if (values[i] < 0)
                break;
            switch (values[i]) {
            case 0:
                total++;
                continue;
            case 1:
                total--;
            }
        }
    }

    Runnable task = new Runnable() {
        public void run() {
            switch (total) {
            case 0:
                total = 1;
            case 1: // expect: Missing "break" or "return"
                total = 2;
            }
        }
    };
}
