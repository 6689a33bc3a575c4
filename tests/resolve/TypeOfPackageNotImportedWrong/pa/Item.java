// A class of package pa, which pc.Wrong does not import.
package pa;

public class Item {
    public static int k() {
        return 1;
    }

    public int m() {
        return 1;
    }
}
