// A super class constructor call qualified by any primary, beside the forms that parsed before (Name.super,
// new X().super): the qualifier is the left side of the call's selection.
class Q extends Outer {
    Outer o;
    Outer[] arr;
    Outer make() { return null; }

    class Sub extends Outer.Inner {
        Sub() { Q.this.super(1); }
        Sub(String s) { Q.this.o.super(s); }
        Sub(long l) { make().super(); }
        Sub(char c) { (o).super(2); }
        Sub(byte b) { arr[0].super(); }
        Sub(short s) { new Outer().make().super(); }
        Sub(int n) { o.super(n); }
        Sub(float f) { new Outer().super(); }
        Sub(double d) { Q.this.super(); int after = 1; }
    }
}

class Outer {
    Outer make() { return this; }
    class Inner {
        Inner() { }
        Inner(int n) { }
        Inner(String s) { }
    }
}
