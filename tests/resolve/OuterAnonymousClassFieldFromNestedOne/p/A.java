package p;
// A parameter around two nested anonymous classes, the outer of which declares a field of its name: in the
// inner one the outer one's field comes first, whether the inner one stands in a field initializer, a method
// or an initializer block of the outer one.
public class A {
    void run(final K v, final K u, final K t) {
        Object p = new Object() {
            Object in = new Object() {
                int g() { return v.m(); }               // javac: the outer anonymous class's field v (J): J.m  // binds: NamedFunctionDecl m @2 in=J
            };
            J v;
        };
        Object q = new Object() {
            Object f() {
                return new Object() {
                    int g() { return u.m(); }           // javac: the outer anonymous class's field u (J): J.m  // binds: NamedFunctionDecl m @2 in=J
                };
            }
            J u;
        };
        Object r = new Object() {
            {
                Object in = new Object() {
                    int g() { return t.m() + v.m(); }   // javac: the field t: J.m; the parameter v: K.m
                };
            }
            J t;
        };
        Object s = new Object() {
            Object in = new Object() {
                int g() { return u.m(); }               // javac: the parameter u: K.m  // binds: NamedFunctionDecl m @2 in=K
            };
        };
    }
}
