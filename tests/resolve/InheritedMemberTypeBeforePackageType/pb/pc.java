package pb;

public class pc extends Base {
    int u() {
        a v = new a();
        int n = v.m(); // binds: NamedFunctionDecl m @5 in=a
        pb.a w = new pb.a();
        return n + w.m(); // binds: NamedFunctionDecl m @4 in=a
    }
}
