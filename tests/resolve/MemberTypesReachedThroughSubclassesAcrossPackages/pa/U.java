package pa;
public class U {
    int f() { return new B.Q().m(); } // binds: NamedFunctionDecl m @5 in=Q
}
