package p;
// A local variable around an anonymous class that declares a field of its name: in the class body the field
// is in scope everywhere, also before its declaration, whatever the local's type (a primitive or an array
// local is no reason to refuse the file), in a method, a constructor, an initializer or a catch clause.
public class A {
    int y;
    void run() {
        final int x = 1;
        Object o = new Object() {
            int get1() { return x + y; }                // javac: the anonymous class's field x (declared below), A.y
            int x;
            int get2() { return x; }                    // javac: the field x
        };
        final String s = "";
        Object q = new Object() {
            int g() { return s.length; }                // javac: the field s (int[]), its length
            int[] s;
        };
        final K k = new K();
        Object r = new Object() {
            int h() { return k.m(); }                   // javac: the field k (type J): J.m  // binds: NamedFunctionDecl m @2 in=J
            J k;
        };
        final int i = 1;
        final int[] a = null;
        Object t = new Object() {
            int g() { return i.m() + a.length() + a.z; } // javac: the fields i (J) and a (S)
            J i;
            S a;
        };
        int w = k.m() + x;                              // javac: the locals: K.m  // binds: NamedFunctionDecl m @2 in=K
    }
    A() {
        final K k = null;
        Object o = new Object() {
            int g() { return k.m(); }                   // javac: the field k: J.m  // binds: NamedFunctionDecl m @2 in=J
            J k;
        };
    }
    {
        final K k = null;
        Object o = new Object() {
            int g() { return k.m(); }                   // javac: the field k: J.m  // binds: NamedFunctionDecl m @2 in=J
            J k;
        };
    }
    static void caught() {
        final K x = null;
        try {
            x.m();
        } catch (final RuntimeException e) {
            Object o = new Object() {
                int g() { return e.z + x.m(); }         // javac: the field e (J), J.z; the local x: K.m  // binds: NamedFunctionDecl m @2 in=K
                J e;
            };
        }
    }
}
