// Qualified creation on any primary, with and without a class body, beside the forms that parsed before
// (Name.new, this.new, new X().new), and followed by a selection, a call or a second qualified creation.
class Outer {
    class Inner {
        Inner(boolean b) { }
        Object x;
        class Deeper { }
    }
    Outer o;
    Outer[] arr;
    Outer self() { return this; }

    void forms() {
        Object a = Outer.this.new Inner(true);
        Object b = o.self().new Inner(true);
        Object c = (o).new Inner(true);
        Object d = arr[0].new Inner(true);
        Object e = self().new Inner(true);
        Object f = o.new Inner(true) { };
        Object g = Outer.this.new Inner(false) { Object y; };
        Object h = self().new Inner(true) { };
    }

    void before() {
        Object i = o.new Inner(true);
        Object j = this.new Inner(true);
        Object k = new Outer().new Inner(true);
    }

    void chained() {
        Object l = o.new Inner(true).x;
        Object m = o.new Inner(true).new Deeper();
        Object n = self().new Inner(true).new Deeper();
        (o).new Inner(true).hashCode();
        arr[0].new Inner(true);
    }
}
