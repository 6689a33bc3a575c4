// Uses p.Shape through its import, subclasses it and calls its members.
package a;

import java.util.ArrayList;
import java.util.Iterator;
import p.Shape;

class Drawing {
    private final ArrayList shapes = new ArrayList();

    int corners() {
        int total = 0;
        for (Iterator i = shapes.iterator(); i.hasNext();) {
            Shape s = (Shape) i.next();
            total += s.getSides();
        }
        return total + new Square().diagonal();
    }

    static class Square extends Shape {
        Square() {
            super(4);
        }

        int diagonal() {
            return sides / 2;
        }
    }
}
