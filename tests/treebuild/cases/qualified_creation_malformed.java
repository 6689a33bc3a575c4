// A qualified creation needs a simple class name and an argument list: the first malformed one is the
// syntax error (the driver stops there), and nothing before it breaks.
class Outer {
    class Inner { }
    Object a = self().new Inner();
    Object b = self().new 5();
    Outer self() { return this; }
}
