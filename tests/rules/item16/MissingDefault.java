// Switch statements without a default label.
public class MissingDefault {
    int total;

    void switches(int x) {
        switch (x) { // expect: Missing "default:" label
        case 1:
            total = 1;
            break;
        }
        switch (x) {
        case 1:
        default:
            total = 2;
        }
        switch (x) {
        case 1:
            total = 1;
        default:
        }
        // Only the nested switch has a default label: it does not count for the outer one.
        switch (x) { // expect: Missing "default:" label
        case 1:
            switch (total) {
            default:
                total = 3;
            }
            break;
        }
        // The nested switch is reported at its own position.
        switch (x) {
        case 1:
            switch (total) { // expect: Missing "default:" label
            case 4:
                total = 4;
            }
            break;
        default:
            break;
        }
        switch (x) { // expect: Missing "default:" label
        }
    }

    Runnable task = new Runnable() {
        public void run() {
            switch (total) { // expect: Missing "default:" label
            case 0:
                total = 1;
            }
        }
    };
}
