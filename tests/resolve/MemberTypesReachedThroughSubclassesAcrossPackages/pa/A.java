package pa;
public class A {
    protected static class P { public int m() { return 1; } }
    private static class Q { public int m() { return 1; } }
    protected static int y = 1;
}
