// A member type that a class or an interface inherits (from a class file, when the super types are
// compiled) named through the subtype, a source or a class file: Sub.M and p.Sub.M, in a creation, a
// declaration and a static call.
package a;

public class Node {
    public int u() {
        int n = new Key3.b().m(); // binds: NamedFunctionDecl m @9 in=b
        n += new a.Key3.b().m(); // binds: NamedFunctionDecl m @9 in=b
        Key3.b v = null;
        n += v.m(); // binds: NamedFunctionDecl m @9 in=b
        n += Key3.b.k(); // binds: NamedFunctionDecl k @7 in=b
        n += a.Key3.b.s; // binds: FieldDecl s @5 in=b
        n += new Key2.c().m(); // binds: NamedFunctionDecl m @5 in=c
        n += new a.Key4.c().m(); // binds: NamedFunctionDecl m @5 in=c
        Key4.c w = null;
        n += w.m(); // binds: NamedFunctionDecl m @5 in=c
        n += Mid.b.k(); // binds: NamedFunctionDecl k @7 in=b
        return n + new a.Mid.b().m(); // binds: NamedFunctionDecl m @9 in=b
    }
}
