// A class named like the package a, whose member types a.Item imports on demand.
package pb;

public class a {
    public static class X {
        public int x() {
            return 3;
        }
    }
}
