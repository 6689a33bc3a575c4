// A variable in scope, inherited from a unit that may be parsed later, obscures the package a (which has
// a package a.b): a.b.k() is a call on the field b of the field a. Where no variable a is in scope the
// name is the package's.
package pc;

public class U extends S {
    int f() {
        int n = a.k(); // binds: NamedFunctionDecl k @10 in=T
        return n + a.b.k(); // binds: NamedFunctionDecl k @10 in=T
    }
}

class V {
    int g() {
        return a.b.X.k(); // binds: NamedFunctionDecl k @4 in=X
    }
}
