// The top-level class C of the package pc, with member types that pb.a imports on demand.
package pc;

public class C {
    public int m() {
        return 1;
    }

    public static class Key {
        public static class b {
            public int n() {
                return 3;
            }
        }
    }
}
