// A class of package p used by another package through a single-type import, and by its own package.
package p;

public class Shape {
    protected int sides;

    public Shape(int sides) {
        this.sides = sides;
    }

    public int getSides() {
        return sides;
    }

    static Shape triangle() {
        return new Shape(3);
    }
}
