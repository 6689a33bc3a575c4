package item5;

// The top of the chain: fields of every access.
public class Base {
    static final long serialVersionUID = 1L;
    protected int x;
    private int p;
    public int q;
    int pkg;
    static int s;

    // Its constants belong to the interface, not to Base.
    interface Limits {
        int max = 10;
    }
}
