package p;

// Qualified creation on any primary: the class is the member class of the primary's type, with and
// without a class body.
public class Outer {
    class Inner { Inner(boolean b) { } }
    Outer o;
    Outer[] arr;
    Outer self() { return this; }

    Object a() { return Outer.this.new Inner(true); }
    Object b() { return o.self().new Inner(true); }
    Object c() { return (o).new Inner(true); }
    Object d() { return arr[0].new Inner(true); }
    Object e() { return self().new Inner(true); }
    Object f() { return o.new Inner(true) { }; }
    Object g() { return this.new Inner(true); }
    Object h() { return new Outer().new Inner(true); }
    Object i() { return self().new Inner(false) { Object x; }; }
}
