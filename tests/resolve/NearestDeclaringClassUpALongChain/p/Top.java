// The top of a long chain of classes: the fields its subclasses read through every class between.
package p;

public class Top {
    public A x;
    public A z;
    public A w;
}
