package pb;

// Q is pb.Q: A.Q has package access in pa. P is A.P, protected.
public class V extends pa.B {
    int q(Q v) { return v.q(); } // binds: NamedFunctionDecl q @3 in=Q
    int p(P v) { return v.p(); } // binds: NamedFunctionDecl p @7 in=P
}
