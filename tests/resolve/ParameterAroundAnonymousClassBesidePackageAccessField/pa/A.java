package pa;

public class A {
    Object x;
    protected Object y;
    Object m() { return null; }
}
