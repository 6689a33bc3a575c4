package pa;

public class A {
    protected Object x;
    protected Object m(String s) { return null; }
    public Object m(Object o) { return null; }
    protected static Object s(String s) { return null; }
    public static Object s(Object o) { return null; }
}
