package p;

// Through a return type: the same with a method that returns a Product.
public class Returns {
    static Maker maker;
}
