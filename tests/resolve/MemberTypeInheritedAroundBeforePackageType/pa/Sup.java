// A super class with a member class named like java.lang.String and like a class of pc.
package pa;

public class Sup {
    public static class String {
        public static int k() {
            return 2;
        }
    }
}
