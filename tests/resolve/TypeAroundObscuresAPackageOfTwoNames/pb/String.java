package pb;
// a is the member class declared below, which obscures the package a: a.c is its member class, and a the member
// interface c inherits from a class file (a type around may not be named a again).
public class String {
  public class Node {
    public void u() {
      int j = a.c.a.s; // binds: FieldDecl s @4 in=a
    }
  }
  public static class a {
    public class c implements pa.Item { }
  }
}
