package p;

class Maker {
    int made;

    Product make() {
        return null;
    }
}
