// A class named like java.lang.reflect.Type.
package p;

public class Type {
    public int width() {
        return 4;
    }
}
