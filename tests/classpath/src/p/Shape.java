package p;

// An interface with a constant, implemented by Point.
public interface Shape {
    int SIDES = 4;

    double area();
}
