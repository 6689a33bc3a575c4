package pa;
// A member of an anonymous class, an inherited one too, comes before the locals and parameters around it.
public class U {
    void r(final K v) {
        final K w = null;
        Object a = new A() {
            int q() { return w.m(); }                   // javac: A.w: J.m  // binds: FieldDecl w @2 in=A
        };
        Object b = new Object() {
            int q() { return w.m(); }                   // javac: the local w: K.m  // binds: VarDecl w @5
        };
    }
    void s(final K w) {
        Object a = new A() {
            int q() { return w.m(); }                   // javac: A.w: J.m  // binds: FieldDecl w @2 in=A
            Object in = new Object() {
                int p() { return w.m(); }               // javac: A.w, inherited by the anonymous class around: J.m
            };
        };
    }
}
class K { int m() { return 1; } }
