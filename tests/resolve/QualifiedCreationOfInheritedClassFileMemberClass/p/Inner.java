package p;

class Inner {
    int pi() { return 2; }
}
