package p;
// An inner class that extends the class around it (or a class that does) inherits that class's members:
// its member type T hides Base's T, its fields f and g hide Base's, while the class's body is still being
// read where the inner class is met.
class Base {
    static class T { int t() { return 1; } }
    static int f;
    static J g;
    interface I { int i(); }
}
public class M extends Base {
    static class T { int u() { return 2; } }
    static int f;
    static K g;
    class I2 extends M {
        int b() { return new T().u() + f; }             // javac: M.T, its u(); M.f  // binds: NamedFunctionDecl u @12 in=T
        T c(Object t) { return (T) t; }                 // javac: M.T
        int d() { return g.k(); }                       // javac: M.g, K.k  // binds: NamedFunctionDecl k @40 in=K
    }
    class C1 extends M { }
    class I3 extends C1 {
        int c() { T t = new T(); return t.u(); }        // javac: M.T through C1  // binds: NamedFunctionDecl u @12 in=T
    }
    class I4 extends M {
        class N { int d() { return new T().u(); } }     // javac: M.T, inherited by I4 around N  // binds: NamedFunctionDecl u @12 in=T
    }
    static class S extends M {
        int e() { return new T().u(); }                 // javac: M.T  // binds: NamedFunctionDecl u @12 in=T
    }
    class I6 extends M {
        I x() { return null; }                          // javac: Base.I (M declares none)
    }
    interface G extends Face {
        class T { int w() { return 8; } }
        class H implements G {
            int y() { return new T().w(); }             // javac: G.T, which hides Face.T  // binds: NamedFunctionDecl w @34 in=T
        }
    }
}
class K { int k() { return 3; } }
interface Face { class T { int v() { return 7; } } }
