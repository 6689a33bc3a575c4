// Uses of K.I's fields from another unit, which may be resolved before K: the fields' types are bound in
// K.I's body all the same.
package ifp;

class U {
    int f() {
        return K.I.x.s() + K.I.y.m(); // binds: NamedFunctionDecl s @13 in=K // binds: NamedFunctionDecl m @6
    }
}
