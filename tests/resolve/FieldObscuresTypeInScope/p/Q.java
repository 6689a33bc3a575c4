package p;

public class Q {
    public static final int s = 2;
    public static Q pc;

    public void m() { }
}
