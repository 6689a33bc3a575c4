// The interface's field, and an initializer that uses it.
package p;

public interface I {
    public static final short C = 0;
    short NEXT = C + 1;
}
