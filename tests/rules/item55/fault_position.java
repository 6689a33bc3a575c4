// A narrowing cast is reported at the statement or declaration that holds it, never at a statement
// walked before it.
package item55;

class FaultPosition {
    int before() {
        return 1;
    }

    void declarations() {
        long wide = 3L;
        int narrow = (int) wide; // expect: "long" 'wide' casted to lower precision
        for (int i = (int) wide; i < 2; i++) { // expect: "long" 'wide' casted to lower precision
            before();
        }
        if ((int) wide > 0) { // expect: "long" 'wide' casted to lower precision
            before();
        }
        throw new IllegalStateException("" + (byte) narrow); // expect: "int" 'narrow' casted to lower precision
    }
}
