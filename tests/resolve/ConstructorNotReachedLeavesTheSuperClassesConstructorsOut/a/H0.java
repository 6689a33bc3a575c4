package a;
public class H0 {
  public H0() { }


  public H0(int a) { }
}
