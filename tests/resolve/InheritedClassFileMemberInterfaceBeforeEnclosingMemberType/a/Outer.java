// A member interface that a class inherits from a class-file interface of its source super class comes
// before a member class of the same name of the interface around it: in C, In is ja.Face.Node.In, not
// Item.In.
package a;

public interface Outer {
    interface Item {
        static class In { }

        static class C extends pc.Node.Item {
            public int t() {
                return In.f.length(); // binds: FieldDecl f @6 in=In
            }
        }
    }
}
