package pa;

// A's private member class is not inherited; its protected one is, and its member class of package access
// only within pa.
public class A {
    private static class T { public int a; }
    protected static class P { public int p() { return 1; } }
    static class Q { public int q() { return 1; } }
}
