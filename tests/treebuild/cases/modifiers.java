// Every modifier word on a class, a field and a method, written in an order unlike the dump's, and each
// one alone: the dump lists the words of the set bits in its own order.
volatile transient synchronized native final abstract static private protected public class Everything {
    volatile transient synchronized native final abstract static private protected public int field;
    volatile transient synchronized native final abstract static private protected public void method(final int p) { }
    public int a; protected int b; private int c; static int d; final int e; transient int f; volatile int g;
    abstract void h(); native void i(); synchronized void j(); void k() { }
    abstract static class Nested { }
    interface Face { }
}
