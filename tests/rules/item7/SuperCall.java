package item7;

// The body of the superclass constructor that super(...) calls counts, field names compared by name.
class Parent {
    int p;

    Parent() {
        p = 1;
    }
}

class Child extends Parent {
    int p;
    int q;

    Child() { // expect: Uninitialized field 'q' on line 14
        super();
    }
}
