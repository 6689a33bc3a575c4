package pa;

class U implements b.a {
    int u() {
        return f.m(); // binds: NamedFunctionDecl m @11 in=Node
    }
}
