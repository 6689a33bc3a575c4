package pa;

// D lies in B's package, but pb.C does not: through a pb.C qualifier B.m(int) is not reached.
public class D {
    Object r(pb.C c) { return c.m(1); } // binds: NamedFunctionDecl m @3 in=A
    Object s(B b) { return b.m(1); } // binds: NamedFunctionDecl m @3 in=B
}
