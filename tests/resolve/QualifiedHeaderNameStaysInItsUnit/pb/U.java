// Shape is the class of the unit's own package, before the on-demand import of pa, whatever V implements.
package pb;

import pa.*;

class U {
    int f(Object o) {
        Shape s = (pb.Shape) o;
        return s.zb() + new Shape().zb(); // binds: NamedFunctionDecl zb @6 in=Shape
    }
}
