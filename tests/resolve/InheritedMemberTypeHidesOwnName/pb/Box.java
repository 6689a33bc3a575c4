package pb;

// The same in a member class: the inherited member type comes before the class's own name. A local
// class stays in scope in a class whose super class is declared further down, and the class around it
// qualifies this.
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
            int g() { return new Loc().m(); } // binds: NamedFunctionDecl m @18 in=Loc
        };
        return o.hashCode();
    }

    class Inner extends pa.Key {
        int v() {
            return Box.this.f(); // binds: NamedFunctionDecl f @16 in=Box
        }
    }
}

class Later { }
