// A class named like java.lang.Compiler: a type of the unit's own package, and a single-type import, come
// before the implicit java.lang.* import.
package p;

public class Compiler extends Exception {
    public int getOp(int i) {
        return i;
    }
}
