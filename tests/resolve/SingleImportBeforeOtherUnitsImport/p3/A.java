// A class of the same simple name in the package that u.U imports on demand.
package p3;

public class A {
    int size;

    public A() {
    }

    public static int who() {
        return 3;
    }
}
