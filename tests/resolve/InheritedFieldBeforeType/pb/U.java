// A variable in scope, inherited too, obscures a type of the same name: Item.k() is Other.k on the
// field inherited from S (from T in W2), not the static pa.Item.k.
package pb;

import pa.*;

class U extends S {
    int f() {
        return Item.k(); // binds: NamedFunctionDecl k @6 in=Other
    }
}

class W2 implements T {
    int f() {
        return Item.k(); // binds: NamedFunctionDecl k @6 in=Other
    }
}

class Own {
    Other Item = new Other();

    int f() {
        return Item.k(); // binds: NamedFunctionDecl k @6 in=Other
    }
}

// Through the interface of a super class (read from its class file when compiled), and through the super
// class of the enclosing class.
class W3 extends S.Sub {
    int f() {
        return Item.k(); // binds: NamedFunctionDecl k @6 in=Other
    }
}

class Outer extends S {
    class Inner {
        int f() {
            return Item.k(); // binds: NamedFunctionDecl k @6 in=Other
        }
    }
}
