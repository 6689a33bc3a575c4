package pb;

public class pc extends Base {
    int u() {
        a v = new a();
        int n = v.m(); // binds: NamedFunctionDecl m @7 in=a
        pb.a w = new pb.a();
        n += w.m(); // binds: NamedFunctionDecl m @4 in=a
        return n + a.m(); // binds: NamedFunctionDecl m @4 in=a
    }
}
