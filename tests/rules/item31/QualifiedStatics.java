package item31;

// Static fields given their values through the class's own name in its static initializer: the same
// fields as the simple names.
public class QualifiedStatics {
    static Object a;
    static Object b;
    static Object d; // expect: "static" field 'd' not initialized by "static" initializer

    static {
        QualifiedStatics.a = new Object();
        b = new Object();
    }
}
