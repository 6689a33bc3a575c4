package p;

class Holder {
    int count;

    void take(Reader reader) {
    }
}
