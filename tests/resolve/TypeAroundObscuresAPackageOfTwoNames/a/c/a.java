package a.c;
public class a {
  public static final int s = 4;
}
