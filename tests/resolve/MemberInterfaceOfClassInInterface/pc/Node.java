package pc;
// Member interfaces of a class that an interface holds: their scope holds the class's member types, before the
// interface's and before a top-level class C of the package; such an interface is no member of the interface.
public interface Node {
    class Item {
        interface b extends D {
            C c = new C();                      // pc.Node$Item$C, its constructor
            interface e {
                C f = null;                     // pc.Node$Item$C
                class K { C k() { return f; } } // pc.Node$Item$C
            }
        }
        interface D { }
        static class C { public void m() { } }
        void u() { b.c.m(); b.e.f.m(); }        // pc.Node$Item$C.m()
        int v() { return Use.m(new X()); }      // Use.m(Object): X is no Node.b
        static class X implements b { }
    }
    class C { public void n() { } }
    interface b { }
}
