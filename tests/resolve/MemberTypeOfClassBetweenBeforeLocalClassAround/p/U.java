package p;
// A local class is in scope in the classes declared after it in its block (of a method or an initializer),
// behind their member types: their own, declared before or after the use, and those they inherit.
public class U {
    void r() {
        class L { int u() { return 2; } }
        Object o = new A() {
            int g() { return new L().a(); }             // javac: A.L, inherited by the anonymous class  // binds: NamedFunctionDecl a @2 in=L
        };
        Object q = new Object() {
            int g() { return new L().u(); }             // javac: the local class L  // binds: NamedFunctionDecl u @6 in=L
        };
        Object s = new Object() {
            int g() { return new L().w(); }             // javac: the anonymous class's own L, declared below  // binds: NamedFunctionDecl w @15 in=L
            class L { int w() { return 3; } }
        };
        class N {
            int g() { return ((L) null).w(); }          // javac: N's own L, declared below
            class L { int w() { return 4; } }
        }
        class P extends A {
            L g() { return new L(); }                   // javac: A.L, inherited by P
        }
        L v = new L();                                  // javac: the local class L
    }
    {
        class L { int u() { return 2; } }
        Object o = new A() {
            int g() { return new L().a(); }             // javac: A.L, in an initializer too  // binds: NamedFunctionDecl a @2 in=L
        };
        L v = new L();                                  // javac: the local class L
    }
}
