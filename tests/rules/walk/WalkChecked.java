// The checked file refers to WalkOther.java in every way an expression can: new, new of arrays and
// instanceof of its classes, its static fields and methods, calls in constructors, initializer blocks
// and methods, and anonymous classes created in expressions. Only this file's own declarations may be
// reported.
public class WalkChecked extends WalkBase {
    private int secret;
    public int count;
    static int total;

    static {
        WalkOther.touch(1, 2L);
        WalkOther.STATIC_FIELD = WalkOther.CONSTANT;
        total = WalkOther.STATIC_FIELD;
    }

    {
        WalkOther.helper();
        WalkOther other = new WalkOther();
        other.shared = other.count(WalkOther.STATIC_FIELD);
        if (WalkOther.check(other instanceof WalkOther)) {
            WalkOther.main(null);
        }
    }

    public WalkChecked() throws Exception {
        WalkOther.touch(count, 0L);
        WalkOther made = new WalkOther(3);
        Object failure = new WalkOther.Failure("no");
        WalkOther.Inner inner = new WalkOther.Inner() {
            public void run(int y) {
            }
        };
        made.shared = made.count(total);
    }

    void use(int value) throws Exception {
        WalkOther.helper();
        Object o = new WalkOther();
        if (o instanceof WalkOther.Inner) {
            throw new WalkOther.Failure("inner");
        }
        WalkOther.check(WalkOther.STATIC_FIELD > value);
    }

    Object[] arrays(int size) {
        if (size > 0) {
            return new WalkOther[size];
        }
        return new WalkOther.Inner[] {null};
    }

    public void last() {
    }
}
