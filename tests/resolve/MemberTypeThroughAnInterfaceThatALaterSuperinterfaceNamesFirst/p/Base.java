package p;
// Line leads to Top.K by way of Upper and Up; Both names Top first, then Upper and Other: its answer is
// ambiguous and yields to Line's. Top, named by Base too, is met first on the way up from Line.
public interface Base extends Line, Both, Top {
  class In {
    void t() {
      Base.K v = null;
      v.m(); // binds: NamedFunctionDecl m @3 in=K
      K w = null;
      w.m(); // binds: NamedFunctionDecl m @3 in=K
    }
  }
}
