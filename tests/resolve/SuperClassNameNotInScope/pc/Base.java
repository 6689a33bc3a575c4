// The simple name of the super class is in scope neither in its subclass nor below it (a constructor, named
// like its class, is no member): pa is the package pa, in an expression and in a type name.
package pc;

public class Base extends a.pa {
    int f(pa.c.D d) {
        int i = pa.b.s; // binds: FieldDecl s @5 in=b
        int j = pa.b.k(); // binds: NamedFunctionDecl k @7 in=b
        return i + j + d.m(); // binds: NamedFunctionDecl m @5 in=D
    }
}

class Sub extends Base {
    int g(Object o) {
        int j = pa.b.k(); // binds: NamedFunctionDecl k @7 in=b
        return j + ((pa.c.D) o).m(); // binds: NamedFunctionDecl m @5 in=D
    }
}
