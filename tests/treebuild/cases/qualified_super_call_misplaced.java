// A qualified super class constructor call stands first in a constructor body only: elsewhere it is the
// syntax error (the driver stops there), and nothing before it breaks.
class Outer {
    class Inner { }
}

class Sub extends Outer.Inner {
    Sub(Outer o) { o.super(); }
    Sub() { int x = 1; new Outer().make().super(); }
}
