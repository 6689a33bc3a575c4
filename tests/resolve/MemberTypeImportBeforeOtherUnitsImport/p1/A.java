// The class whose member type u.U imports by name.
package p1;

public class A {
    public static class B {
        public B() {
        }

        public int b1() {
            return 1;
        }
    }
}
