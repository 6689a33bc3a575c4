// Classes named by qualified names whose packages end alike: packages are told apart by their whole names.
package a;

class Use {
    int f() {
        return q.utils.Helper.one() + q.serializer.utils.Helper.two();
    }

    int g(q.utils.Helper h) {
        return h.own();
    }

    Object h() {
        return new q.utils.Helper();
    }
}
