// Cyclic inheritance in sources: every walk up a super-class chain must end.
class A extends B {
    int a;
    int get() { return a; }
    void call() { missing(); } // expect: Unable to resolve function "missing" // expect: Left hand side of call expression is bad
}

class B extends A {
    int b() { return get(); }
}

class S extends S {
    int x;
    int y() { return x; }
}

interface I extends J { }
interface J extends I { }

class Uses {
    void run(A first, B second, S third) {
        first = second;
        third.y();
        I i = null;
        J j = i;
    }
}
