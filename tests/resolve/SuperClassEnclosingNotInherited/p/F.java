package p;

// A class's members are its own and those it inherits; the members of its super class's enclosing class
// are not among them. They are found, when at all, through the enclosing classes of the class itself.
public class F {
    protected int scan() { return 1; }
    protected int count = 1;

    protected class Driver {
        int next() { return scan(); } // binds: NamedFunctionDecl scan @6 in=F
        int size() { return count; } // binds: FieldDecl count @7 in=F
    }
}
