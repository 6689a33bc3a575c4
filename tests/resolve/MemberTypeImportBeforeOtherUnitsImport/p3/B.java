// A top-level class named like that member type, in the package that u.U imports on demand.
package p3;

public class B {
    public B() {
    }

    public int b3() {
        return 3;
    }
}
