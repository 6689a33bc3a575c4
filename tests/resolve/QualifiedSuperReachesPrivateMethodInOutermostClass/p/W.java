package p;
// A private member is reached from anywhere in its outermost class, through a qualified super too: In.super.m
// chooses P's private m(String) over its public m(Object), as super.m does.
public class W {
    static class P {
        public Object m(Object a) { return null; }
        private String m(String a) { return null; }
    }
    static class In extends P {
        Object u() { return In.super.m("s"); } // binds: NamedFunctionDecl m @7 in=P
        Object v() { return super.m("s"); } // binds: NamedFunctionDecl m @7 in=P
    }
}
