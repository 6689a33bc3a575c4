// Declarations of another file that the checked file only refers to: every name breaks the naming
// patterns, and the members break most declaration rules. None of it may be reported while
// WalkChecked.java is checked.
import java.io.IOException;

/**
 * @todo a tag the Javadoc model does not know
 */
public class WalkOther {
    private int hidden;
    /** @fixme another unknown tag */
    public int shared;
    public static int STATIC_FIELD;
    public static final int CONSTANT = 1;
    public int count;

    public WalkOther() {
    }

    public WalkOther(int count) throws Exception {
        this.count = count;
    }

    /** @bogus */
    public static void helper() {
    }

    public static void touch(int c, long i) throws Exception {
    }

    public static void main(String[] args) {
    }

    public static boolean check(boolean b) throws Exception {
        return b;
    }

    public int count(int count) {
        return count;
    }

    public interface Inner {
        void run(int x);
    }

    public static class Failure extends Exception {
        public Failure(String Message) {
            super(Message);
        }
    }
}
