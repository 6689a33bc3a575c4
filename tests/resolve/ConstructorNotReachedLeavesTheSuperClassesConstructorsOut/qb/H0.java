package qb;
public class H0 extends qa.H1 {
  private H0(int a) { }
  public H0(long a) { }
  public void t() { }
}
