//! warnings
/** The first class. */
public abstract class Declarations extends Base implements Runnable, Cloneable {
    public static final int A = 1, B[] = {1, 2};
    protected transient int[] c = new int[] {3}, d[] = {};
    String[] names;
    int[][] grid;
    static { A2 = 2; }
    { c0 = 0; }
    public Declarations() { this(1); }
    Declarations(final int x, String s) throws Exception, Error { super(); }
    Missing() { }
    int f()[] { return null; }
    int g[](int a) { return null; }
    abstract void h(, long b);
    native synchronized int k();
    static class Nested extends Declarations { }
    interface Face { int K = 1; void m(); }
    class Bad extends int { }
}

interface Api extends Runnable {
    String NAME = "api";
}
;
class Second { }
