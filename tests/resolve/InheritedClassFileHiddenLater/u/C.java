package u;

import ja.*;
import v.Y;

class M {
    static int k() { return 3; }
}

// C inherits the member class M of the class file ja.X through Y, which hides the class M above; D inherits
// the member class M of the source u.X through Z. The name X in their bodies is the source u.X, which hides
// the class file ja.X in this unit once it is met.
class C extends Y {
    int f() {
        int a = M.k();
        X.m();
        return a + M.k();
    }
}

class D extends Z {
    int f() {
        int a = M.k();
        X.m();
        return a + M.k();
    }
}
