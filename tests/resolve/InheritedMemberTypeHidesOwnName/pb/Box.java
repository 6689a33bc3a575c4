package pb;

// The same in a member class: the inherited member type comes before the class's own name. A local
// class stays in scope in a class whose super class is declared further down.
public class Box {
    static class In extends pa.Key {
        static final int s = 1;

        int u() {
            int i = In.s; // binds: FieldDecl s @5 in=In
            return i + new In().m(); // binds: NamedFunctionDecl m @7 in=In
        }
    }

    int f() {
        class Loc {
            int m() { return 3; }
        }
        Object o = new Later() {
            int g() { return new Loc().m(); } // binds: NamedFunctionDecl m @17 in=Loc
        };
        return o.hashCode();
    }
}

class Later { }
