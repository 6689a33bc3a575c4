// An interface whose member class a has a member class C.
package a.b;

public interface pa {
    class a {
        public int m() {
            return 2;
        }

        public class C {
            public int m() {
                return 3;
            }
        }
    }
}
