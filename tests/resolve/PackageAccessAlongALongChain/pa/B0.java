package pa;

// The top of a chain of twelve classes of pa: a field, a method and a member class of package access, which
// the classes of pb below the chain do not inherit, nor a class of pa below those.
public class B0 {
    Object x;
    Object m(int i) { return null; }
    public Object m(long l) { return null; }
    static class T { public int t() { return 0; } }
    protected Object p;
}
