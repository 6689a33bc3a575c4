package a.b;

public class C {
    public C() { }
    public int m() { return 1; }
    public static int s() { return 1; }
}
