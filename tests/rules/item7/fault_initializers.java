package item7;

// Instance initializer blocks run before every constructor; fields of other classes named there are not
// fields of the class.
class FaultInitializers {
    int a; // expect: Uninitialized field 'a' in implicit constructor 
    int b;
    int c;

    {
        b = 1;
        init();
        Holder.shared = 2;
        Holder.counter++;
    }

    void init() {
        c = 3;
    }
}

class FaultInitializersExplicit {
    int x;
    int y;

    {
        x = 1;
    }

    FaultInitializersExplicit() { // expect: Uninitialized field 'y' on line 24
    }

    FaultInitializersExplicit(int value) {
        y = value;
    }
}

class FaultInitializersInherited extends Holder {
    int own; // expect: Uninitialized field 'own' in implicit constructor 

    {
        inherited = 4;
        inherited++;
    }
}

class Holder {
    static int shared;
    static int counter;
    int inherited;

    Holder() {
        inherited = 0;
    }
}
