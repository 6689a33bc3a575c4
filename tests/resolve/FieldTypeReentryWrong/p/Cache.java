package p;

class Cache {
    int count;

    int size() {
        return count;
    }

    void init() {
        Store store = null;
        store.missing(); // expect: Unable to resolve function missing // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    }
}
