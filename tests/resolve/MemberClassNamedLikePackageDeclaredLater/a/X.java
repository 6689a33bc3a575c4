package a;

public class X {
    public X() { }
    public int x() { return 1; }
    public static int t() { return 1; }
}
