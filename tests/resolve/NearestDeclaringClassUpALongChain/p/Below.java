// Fields read at the bottom of the chain: the nearest class up the chain that declares the name has the
// field, unless its field is private (Near's x): then the interface constant that a class below it inherits.
package p;

public class Below extends M1 {
    void u() {
        x.m(); // binds: NamedFunctionDecl m @4 in=C
        z.m(); // binds: NamedFunctionDecl m @4 in=A
        w.m(); // binds: NamedFunctionDecl m @4 in=D
    }

    static class Short extends M5 {
        void u() {
            x.m(); // binds: NamedFunctionDecl m @4 in=C
            w.m(); // binds: NamedFunctionDecl m @4 in=D
            z.m(); // binds: NamedFunctionDecl m @4 in=A
        }
    }
}
