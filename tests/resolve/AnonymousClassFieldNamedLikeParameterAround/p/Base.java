package p;
class Base {
    int z;
}
