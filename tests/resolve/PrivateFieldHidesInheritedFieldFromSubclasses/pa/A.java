package pa;

public class A {
    public Object x;
    public Object m(long l) { return null; }
}
