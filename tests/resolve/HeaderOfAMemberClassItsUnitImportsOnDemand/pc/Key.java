package pc;
import pc.Key.In.*;
import pc.Key.Mid.In2.*;
// javac reads a unit's imports before its classes' super types. The unit imports the member types of In and of
// Mid.In2 on demand, so their headers are bound then: in In's header the member class pa that Key inherits from
// a.Item is not in scope yet (pa is the package); Mid, whose In2 the second import reaches, is completed on the
// way, and in In2's header its inherited member class pa is.
public class Key implements a.Item {
  public class In extends pa.Base.String { }
  public static class Mid implements a.Item {
    public class In2 extends pa.Base.String { }
  }
  pa.Base.String f;
  void u(In in, Mid.In2 in2) {
    in.m(); // binds: NamedFunctionDecl m @4 in=String : char
    in2.m(); // binds: NamedFunctionDecl m @6 in=String : int
    f.m(); // binds: NamedFunctionDecl m @6 in=String : int
  }
}
