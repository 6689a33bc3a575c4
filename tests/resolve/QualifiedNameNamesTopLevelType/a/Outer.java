// pc.Item names the top-level type Item of the package pc, never a member class Item of one of pc's
// classes, whichever unit is read first; those are named through their classes.
package a;

public class Outer {
    pc.Item field;

    int f() {
        return new pc.Item().m(); // binds: NamedFunctionDecl m @5 in=Item
    }

    int g() {
        return field.m(); // binds: NamedFunctionDecl m @5 in=Item
    }

    int h() {
        return new pc.Key.Item().m(); // binds: NamedFunctionDecl m @6 in=Item
    }

    int i() {
        return new pc.Box.Item().m(); // binds: NamedFunctionDecl m @10 in=Item
    }
}
