// The simple name of a super class named with its package is not in scope in its subclass (its constructor,
// named like it, is no member): Item is the type of the unit's package, here and in a member interface.
package a;

public class Node extends a.b.Item {
    int u() {
        return Item.k() + Key.f.k(); // binds: NamedFunctionDecl k @6 in=Item
    }

    interface Key {
        Item f = null;
    }
}
