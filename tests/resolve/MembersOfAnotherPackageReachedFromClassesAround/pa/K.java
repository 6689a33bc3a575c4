package pa;

public class K {
    Object x;
    Object z;
    protected Object p;
    Object m(int i) { return null; }
    protected Object n(String s) { return null; }
    public Object n(Object o) { return null; }
    public interface J { Object x = null; Object y = null; }
}
