// The leftmost name of a qualified name is a type in scope (the class a of this package) before a
// package of that name: a.b.C is q.a.b.C wherever it stands, in a type, a creation or a static call.
package q;

class U {
    a.b.C field;

    int f(Object o) {
        int n = new a.b.C().m(); // binds: NamedFunctionDecl m @8 in=C
        n += field.m(); // binds: NamedFunctionDecl m @8 in=C
        n += ((a.b.C) o).m(); // binds: NamedFunctionDecl m @8 in=C
        return n + a.b.C.s(); // binds: NamedFunctionDecl s @9 in=C
    }
}
