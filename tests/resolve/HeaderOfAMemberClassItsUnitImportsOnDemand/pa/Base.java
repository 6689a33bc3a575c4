package pa;
public class Base {
  public static class String {
    public char m() { return 'c'; }
  }
}
