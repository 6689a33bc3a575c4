// Class literals of types named through an on-demand import, fully qualified and of a nested class.
package a;

import p.*;

class Registry {
    Class[] known() {
        return new Class[] {Helper.class, ShapeBase.class, p.Shape.class, Shape.Part.class, Helper[].class};
    }
}
