package qa;
public class H1 extends a.H0 {
  public H1() { }
}
