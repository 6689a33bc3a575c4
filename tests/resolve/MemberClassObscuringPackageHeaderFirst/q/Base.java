// A member class named like the package pa, declared further down, obscures the package: the method its
// super class (a qualified name) declares is found through it before its header was reached.
package q;

public class Base {
    int f() {
        return pa.k(); // binds: NamedFunctionDecl k @5 in=Sup
    }

    public static class pa extends r.Sup {
    }
}
