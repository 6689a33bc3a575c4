package pa;

public class A {
    public A(Object o) { }
    protected A(String s) { }
    A(StringBuffer b) { }
}
