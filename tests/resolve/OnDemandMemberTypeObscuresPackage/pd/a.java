// A class of pd named like the package a.
package pd;

public class a {
    public static class String {
        public int m() {
            return 5;
        }
    }
}
