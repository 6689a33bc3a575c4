package p;
// In.super reaches a private field of In's super class P: both lie in the outermost class W.
public class W {
    static class P { private Object f; }
    static class In extends P {
        Object u() { return In.super.f; } // binds: FieldDecl f @4 in=P
        Object v() { return super.f; } // binds: FieldDecl f @4 in=P
    }
}
