package pb;

public class U extends pa.K {
    int r() { return java.lang.Math.abs(1); } // binds: typeref lang.class:Math
    int s() { return Math.abs(2); } // binds: typeref class:Math
    int t() { return pa.T.t(); } // binds: NamedFunctionDecl t @3 in=T
    Object u() { java.util.List l = null; return l; } // binds: VarDecl l : util.class:List
    class In {
        int r() { return java.lang.Math.abs(1); } // binds: typeref lang.class:Math
        int s() { return Math.abs(2); } // binds: typeref class:Math
        int t() { return pa.T.t(); } // binds: NamedFunctionDecl t @3 in=T
    }
}
