// A field that the class inherits from a class-file member class obscures a type of its package named like
// it, whichever unit named that type first: as an initializer, a cast's operand, an operand of == and the
// left side of a selection.
package pb;

public class Key extends ja.C.In {
    public int t(Object o) {
        Object v = Item; // binds: FieldDecl Item @5 in=In
        int h = ((Object) Item).hashCode(); // binds: FieldDecl Item @5 in=In
        h += Item == null ? 0 : 1; // binds: FieldDecl Item @5 in=In
        return h + Item.hashCode(); // binds: FieldDecl Item @5 in=In
    }
}
