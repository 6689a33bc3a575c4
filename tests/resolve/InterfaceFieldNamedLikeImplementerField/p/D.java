// A class that declares a field named like a field of the interface it implements: the interface keeps its
// own field whichever file comes first; uses in the class mean the class's own field.
package p;

public class D implements I {
    public static final short C = 1;

    I other;

    short own() {
        return C;
    }

    short inherited() {
        return I.C;
    }
}
