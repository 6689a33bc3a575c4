// One of two packages whose names end in utils, each with a class Helper.
package q.utils;

public class Helper {
    public static int one() {
        return 1;
    }

    public int own() {
        return 1;
    }
}
