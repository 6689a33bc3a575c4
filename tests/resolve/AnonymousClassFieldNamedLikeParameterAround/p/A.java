package p;
// An anonymous class declares its own field x, named like a parameter of the method around it: inside the
// anonymous class, x and this.x are that field (a member of the innermost class before a variable around
// it), whichever name was asked first.
public class A {
    int y;
    void run(final int x) {
        Object o = new Object() {
            int get1() { return x + y; }            // javac: the anonymous class's field x, A.y
            int x;
            int get2() { return x; }                // javac: the field x
            void set() { x = 3; }                   // javac: the field x
        };
        Object q = new Object() {
            int g() { return this.x; }              // javac: the field x of this anonymous class
            int x;
            int h() { return this.x; }              // javac: the same field
        };
        Object r = new Base() {
            int g() { return this.z + this.x; }     // javac: Base.z, then the field x
            int x;
            int h() { return x + z; }               // javac: the field x, Base.z
        };
        Object s = new Base() {
            int g() { return this.x + this.z; }     // javac: the field x, then Base.z
            int x;
            int h() { return z + x; }               // javac: Base.z, the field x
        };
        int w = x;                                  // javac: the parameter
    }
}
