package p;

class Store {
    int count() {
        return V.cache.counted; // expect: Unable to resolve field counted
    }

    int size() {
        return V.cache.sized() + V.cache.size(); // expect: Unable to resolve function sized // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call // expect: Illegal type in '+' expression.
    }
}
