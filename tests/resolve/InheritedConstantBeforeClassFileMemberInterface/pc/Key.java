// A constant that an interface inherits through one super interface obscures a member interface of its name
// that it inherits through another: in In, Key is the constant ja.A.Key that Item inherits through
// ja.Outer.Key, not the member interface ja.Outer.Key, nor the class Key around Item.
package pc;

public class Key {
    public interface Item extends ja.Outer, ja.Outer.Key {
        class In {
            Object t() {
                Object v = Key; // binds: FieldDecl Key @4 in=A
                return v;
            }
        }
    }
}
