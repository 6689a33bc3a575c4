// Where only a type may stand, a local a of the package a's own unit leaves a.b.C the class C of the
// package a.b: the package a stands for the name a, then a.b for the package below it.
package a;

public class U {
    int u(Object o) {
        a.b.C a = null;
        int n = a.m(); // binds: NamedFunctionDecl m @4 in=C
        n += ((a.b.C.pa) o).m(); // binds: NamedFunctionDecl m @7 in=pa
        return n + new a.b.C.pa().m(); // binds: NamedFunctionDecl m @7 in=pa
    }
}
