// The other package ending in utils, with its own Helper.
package q.serializer.utils;

public class Helper {
    public static int two() {
        return 2;
    }
}
