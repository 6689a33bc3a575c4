// Class literals of a type of the own package: one the class implements (a name the parser reads as a
// member of a supertype), one it does not, a nested one and an array of one.
package p;

public class ShapeBase implements Shape {
    static final Class LOG = Shape.class;
    static final Class[] OTHERS = {Helper.class, Shape.Part.class, Shape[].class, p.Helper.class};

    public int match() {
        return LOG == Helper.class ? 1 : 0;
    }
}
