package pb;
// J0's member class In is of package access: ja.J5.In is JI0's, reached through J3's interface JI1.
public class U {
    ja.J5.In r() { return null; }
    int s() { return r().m(); } // binds: NamedFunctionDecl m @4 in=In
    int t() { return new ja.J5.In().m(); } // binds: NamedFunctionDecl m @4 in=In
}
class V extends ja.J5 {
    In s() { return null; }
    int t() { return s().m(); } // binds: NamedFunctionDecl m @4 in=In
}
