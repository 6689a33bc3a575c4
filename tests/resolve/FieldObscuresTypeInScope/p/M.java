// After a class's or an interface's name, a field of the type obscures a member class or interface of the same
// name, also one declared after the member type or inherited.
package p;

public class M extends S {
    public interface a {
        int s = 1;

        void m();
    }

    public static class b {
        public static final int s = 1;

        public void m() { }
    }

    public static Q a = null;
}

class N {
    void u() {
        M.a.m(); // binds: NamedFunctionDecl m @7 in=Q
        M.b.m(); // binds: NamedFunctionDecl m @7 in=Q
        int i = M.a.s; // binds: FieldDecl s @4 in=Q
        MI.c.m(); // binds: NamedFunctionDecl m @7 in=Q
    }
}

interface MI {
    class c {
        void m() { }
    }

    Q c = null;
}
