package p;

class User {
    int use() {
        return Members.outer.size + Members.outer.inner.hashCode();
    }
}
