package a;
// M.m(String) is protected in package b and not reached from a: the method it hides, A.m(String), is reached
// from its own package and is more specific than A.m(Object), through an instance and through the class.
class U {
    Object u(b.M q) { return q.m("s"); } // binds: NamedFunctionDecl m @3 in=A
    Object v() { return b.M.m("s"); } // binds: NamedFunctionDecl m @3 in=A
}
