// q.utils.Helper has no method two: the Helper of q.serializer.utils does not stand in for it.
package a;

class Wrong {
    int f() {
        return q.utils.Helper.two(); // expect: Unable to resolve function two // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    }
}
