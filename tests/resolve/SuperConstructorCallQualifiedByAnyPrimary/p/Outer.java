package p;

class Outer {
    Outer next() { return this; }

    class Inner {
        Inner(int n) {}
        Inner(String s) {}
    }
}
