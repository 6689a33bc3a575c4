// The top of a long chain of classes: what it declares is found from the bottom however many classes lie
// between, and so are the members its class-file super class has.
package p;

public class B0 extends java.util.AbstractMap {
    public int v0;
    protected static int k = 1;
    public int h;

    public class Inner {
        public int w() { return 1; }
    }

    public java.util.Set entrySet() { return null; }

    public int size() { return 0; }
}
