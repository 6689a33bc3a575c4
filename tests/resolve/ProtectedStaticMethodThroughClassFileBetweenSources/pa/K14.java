package pa;
// K14 is a subclass of pb.K0 through the class file H1: K0's protected static g(int, int) is reached through
// an instance of K11 and by its simple name.
public class K14 extends H1 {
    Object r() { return new K11().g(1, 1); } // binds: NamedFunctionDecl g @3 in=K0
    Object s() { return g(1, 1); } // binds: NamedFunctionDecl g @3 in=K0
}
