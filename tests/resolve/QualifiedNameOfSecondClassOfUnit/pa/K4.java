package pa;
// The unit's own classes beside its public one are named by their qualified names, declared before or after the
// name, in headers and in bodies.
class K1 {
    Object v;
    static class In {
        Object w;
    }
}
class K2 extends pa.K1 { }                  // javac: pa.K1
class K3 extends pa.K5 implements pa.J { }  // javac: pa.K5, pa.J
class K6 extends pa.K1.In { }               // javac: pa.K1$In
interface J {
    Object j = null;
}
public class K4 extends K2 {
    Object r() { return v; }                // javac: K1.v // binds: FieldDecl v @5 in=K1
    pa.K5 f;                                // javac: pa.K5
    pa.K1.In g;                             // javac: pa.K1$In
    Object s() { return f.x; }              // javac: K5.x // binds: FieldDecl x @26 in=K5
    Object t() { return new pa.K6().w; }    // javac: In.w // binds: FieldDecl w @7 in=In
    Object u() { return new pa.K3().x; }    // javac: K5.x // binds: FieldDecl x @26 in=K5
    Object w() { return pa.J.j; }           // javac: J.j // binds: FieldDecl j @14 in=J
}
class K5 extends pa.K1 {
    Object x;
}
