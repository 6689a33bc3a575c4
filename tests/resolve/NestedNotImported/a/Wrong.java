// Importing the outer class does not make its member classes visible by their simple names.
package a;

import p.Outer;

class Wrong {
    int f(Inner i) { // expect unlocated: Unable to resolve class or interface "Inner" // expect: Unable to resolve class or interface "Inner" // expect: Bad type for declaration
        return i.size(); // expect: Bad type on lhs of component reference // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    }

    int g(Outer.Inner i) {
        return i.size();
    }
}
