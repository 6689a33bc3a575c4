// A type of the unit's own package obscures the package a as well.
package pd;

class V {
    int f() {
        a.String v = new a.String();
        return v.m(); // binds: NamedFunctionDecl m @6 in=String
    }
}
