package pa;

public interface I {
    Object x = null;
    class T { public int t() { return 1; } }
}
