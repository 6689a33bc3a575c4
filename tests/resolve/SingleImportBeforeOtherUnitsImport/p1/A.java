// The class that u.U imports by name.
package p1;

public class A {
    public A() {
    }

    public static int who() {
        return 1;
    }
}
