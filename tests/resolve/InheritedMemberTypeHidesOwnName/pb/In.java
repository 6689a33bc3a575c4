package pb;

// A member type inherited from the super class hides the class's own name, which is in scope only
// around the class's body.
public class In extends pa.Key {
    public static final int s = 1;
    public In() { }
    public int m() { return 1; }

    int u() {
        int i = In.s; // binds: FieldDecl s @5 in=In
        In v = new In(); // binds: constructor=ExplicitConstructorDecl In @6
        return i + v.m(); // binds: NamedFunctionDecl m @7 in=In
    }
}
