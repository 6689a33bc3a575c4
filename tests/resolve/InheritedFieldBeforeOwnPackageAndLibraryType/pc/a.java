package pc;

// In a class nested in an interface, String standing alone is the field the interface inherits from the
// class file ja.A.Item, before the class String of the unit's package and java.lang.String: a variable comes
// before a type.
public interface a extends ja.A.Item {
    class In {
        void u() {
            Object v = String;
        }
    }
}
