package p;

public class E extends F {
    protected int scan() { return 2; }
    protected int count = 2;

    // Driver's enclosing class F is not searched through Driver: E's override and E's field.
    protected class NSDriver extends Driver {
        int next() { return scan(); } // binds: NamedFunctionDecl scan @4 in=E
        int size() { return count; } // binds: FieldDecl count @5 in=E
        int both() { return scan() + count; } // binds: NamedFunctionDecl scan @4 in=E // binds: FieldDecl count @5 in=E
    }

    // The same through a super class named with its enclosing class, and one more level of nesting.
    class Deep {
        class Inner extends F.Driver {
            int next() { return scan(); } // binds: NamedFunctionDecl scan @4 in=E
        }
    }
}
