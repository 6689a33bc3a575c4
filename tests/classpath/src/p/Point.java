package p;

import java.util.function.IntSupplier;

// Members of every kind the class-file binding decodes: constants, arrays, nested classes, a static
// initialiser, constructors, overloads and a lambda (which puts invokedynamic entries in the pool).
public final class Point extends Base implements Shape, java.io.Serializable {
    public static final int ORIGIN = 7;
    public static final long BIG = 1L << 40;
    public static final String NAME = "point";
    public static final double HALF = 0.5;
    public int shared;
    private int x;
    protected long[] values;
    int[][] grid;
    transient volatile String note;

    static {
        System.out.println("init");
    }

    public Point(int x) {
        this.x = x;
    }

    public Point() {
        this(0);
    }

    public void m(int x) {
    }

    public void m(String s, int[] a, int b) {
    }

    public synchronized java.util.List<String> names() {
        return null;
    }

    public double area() {
        IntSupplier s = () -> x;
        return s.getAsInt();
    }

    native void nat();

    public class Inner {
        public Point outer() {
            return Point.this;
        }
    }

    public static class Nested {
    }
}
