package pb;

// A class nested in an interface: the member type it inherits from its super class hides its own name.
public interface Face {
    class In extends pa.Key {
        static final int s = 3;

        int u() {
            int i = In.s; // binds: FieldDecl s @5 in=In
            In v = null;
            return i + v.m(); // binds: NamedFunctionDecl m @7 in=In
        }
    }
}
