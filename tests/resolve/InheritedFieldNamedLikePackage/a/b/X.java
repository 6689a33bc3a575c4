package a.b;

public class X {
    public static int k() { return 1; }
}
