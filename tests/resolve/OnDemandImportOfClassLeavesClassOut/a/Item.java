// import pb.a.* brings in the member types of the class pb.a, never pb.a itself: the leftmost a of
// a.b.Base is the package a, whichever unit is read first.
package a;

import pb.a.*;

class Item {
    int f() {
        return new a.b.Base().m(); // binds: NamedFunctionDecl m @4 in=Base
    }

    int g() {
        return new X().x(); // binds: NamedFunctionDecl x @6 in=X
    }

    a.b.Base field;

    int h() {
        return field.m(); // binds: NamedFunctionDecl m @4 in=Base
    }
}
