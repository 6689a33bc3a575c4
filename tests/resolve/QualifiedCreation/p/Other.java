package p;

// The class of other.new Inner(...) is Other's member class, not the Inner this class sees itself: the
// current scope is not where a qualified creation names its class.
public class Other {
    class Inner {
        Inner(int i) { }
        int only() { return 0; }
    }
}

class User {
    class Inner { Inner(String s) { } }

    Object plain(Other other) { return other.new Inner(1); } // binds: constructor=ExplicitConstructorDecl Inner @7 in=Inner
    Object body(Other other) { return other.new Inner(2) { int k() { return only(); } }; } // binds: NamedFunctionDecl only @8 in=Inner
    Object call() { return made().new Inner(3); } // binds: constructor=ExplicitConstructorDecl Inner @7 in=Inner
    Other made() { return new Other(); }
    Object own() { return this.new Inner("s"); } // binds: constructor=ExplicitConstructorDecl Inner @13 in=Inner
    // A member class inherited from the primary's super class.
    Object inherited(Derived d) { return d.new Inner(4); } // binds: constructor=ExplicitConstructorDecl Inner @7 in=Inner
}

class Derived extends Other {
}
