package p;

// B's own It hides A.It in B and in B's subclasses; so does its Entry, a class of another kind.
public class B extends A {
    public class It extends A.It {
        public It() { }
        public int next() { return 2; }
    }

    public static class Entry {
        int key() { return 2; }
    }

    int inB() { return new It().next(); } // binds: ExplicitConstructorDecl It @6 in=It // binds: NamedFunctionDecl next @7 in=It
}
