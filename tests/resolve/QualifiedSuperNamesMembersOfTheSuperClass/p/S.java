package p;
// S.super names the members of S's super class as seen from S: B's field and method, not S's own that hide
// them, from S and from an inner class of S.
public class S extends B {
    public String g;
    public Object m() { return null; }
    Object u() { return S.super.g; } // binds: FieldDecl g @2 in=B
    Object v() { return super.g; } // binds: FieldDecl g @2 in=B
    Object x() { return S.super.m(); } // binds: NamedFunctionDecl m @2 in=B
    class I {
        Object w() { return S.super.g; } // binds: FieldDecl g @2 in=B
        Object y() { return S.super.m(); } // binds: NamedFunctionDecl m @2 in=B
    }
}
