package p;
// S has I.K: M's answer is ambiguous and yields to I's. C names I again, after its super class.
public class C extends S implements I {
  void t() {
    C.K v = null;
    v.m(); // binds: NamedFunctionDecl m @3 in=K
    K w = null;
    w.m(); // binds: NamedFunctionDecl m @3 in=K
  }
}
