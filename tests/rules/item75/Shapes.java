// Modifiers written out on interfaces and their members although the language implies them.
public interface Shapes {
    public abstract void draw(); // expect: Unnecessary "public" "abstract" in method declaration: 'draw()'
    void fill();
    public int area(); // expect: Unnecessary "public" in method declaration: 'area()'
    abstract void scale(int factor); // expect: Unnecessary "abstract" in method declaration: 'scale()'

    public static final int SIDES = 4; // expect: Unnecessary "public" "static" "final" in field declaration: SIDES
    int CORNERS = 2;
    static int EDGES = 3; // expect: Unnecessary "static" in field declaration: EDGES
    final int FACES = 1, // expect: Unnecessary "final" in field declaration: FACES
        DEPTH = 0; // expect: Unnecessary "final" in field declaration: DEPTH

    // An interface nested in an interface is examined; "static" on it is not looked at.
    static interface Nested {
        public void open(); // expect: Unnecessary "public" in method declaration: 'open()'
    }

    // Classes nested in an interface, and all they hold, are not examined.
    public static class Impl {
        public static final int LIMIT = 5;

        interface Hidden {
            public void close();
        }
    }
}

abstract interface Kind { // expect: Unnecessary "abstract" modifier in "interface" declaration: Kind
    public String name(); // expect: Unnecessary "public" in method declaration: 'name()'
}

// Interfaces declared inside classes are not examined.
class Holder {
    public interface Inner {
        public void hold();
    }
}
