package pb;
// Ob's field T is of package access and hides no type: in Ob's subclasses T is the member class Ob.T, before
// Wo's own T around them.
public class Wo extends jb.Ob {
    private static class T { int m() { return 1; } }
    Object v() {
        return new jb.Ob() {
            Object u() { T t = null; return t; }
            int w() { return new T().m(); } // binds: NamedFunctionDecl m @4 in=T
        };
    }
    static class In extends jb.Ob {
        Object u() { T t = null; return t; }
        int w() { return new T().m(); } // binds: NamedFunctionDecl m @4 in=T
    }
}
