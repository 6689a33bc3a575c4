package p.q;

// An abstract class one package level further down.
public abstract class Deep {
    abstract void f(p.Point[] points, p.Point.Nested nested);
}
