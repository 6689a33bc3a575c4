// A member class inherited from the super class, whichever unit is parsed first, obscures the package a
// of the same name: in a declaration, a cast and a creation.
package pc;

public class U extends S {
    int f(Object o) {
        a v = null;
        int n = v.m(); // binds: NamedFunctionDecl m @6 in=a
        n += ((a) o).m(); // binds: NamedFunctionDecl m @6 in=a
        return n + new a().m(); // binds: NamedFunctionDecl m @6 in=a
    }
}
