package p;
// A gives Outer.Key, 120 interfaces up; B gives both Outer.Key and X.Key (nearer), an ambiguous answer that yields
// to A's.
public interface Base extends A, B {
  class In {
    void t() {
      Base.Key v = null;
      v.m(); // binds: NamedFunctionDecl m @3 in=Key
      Key w = null;
      w.m(); // binds: NamedFunctionDecl m @3 in=Key
    }
  }
}
