// A class of package pb, which pc.Wrong does not import.
package pb;

public class Item {
    public static int k() {
        return 2;
    }

    public int m() {
        return 2;
    }
}
