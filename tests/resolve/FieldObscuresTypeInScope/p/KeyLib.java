// A class with a member class, read from a class file when the fixture runs with a class path.
package p;

public class KeyLib {
    public static class Item {
        public static int s = 3;

        public static void k() { }
    }
}
