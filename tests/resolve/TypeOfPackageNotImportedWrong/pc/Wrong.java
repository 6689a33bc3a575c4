// Neither pa nor pb is imported: Item names no type here (javac: cannot find symbol), whichever unit of
// pa.Item and pb.Item is read first.
package pc;

class Wrong {
    int f() {
        return new Item().m(); // expect: Unable to resolve class or interface "Item" // expect: Unable to resolve function m // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    }

    int g() {
        return Item.k(); // expect: Unable to resolve field "Item" // expect: Unable to resolve function k // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    }
}
