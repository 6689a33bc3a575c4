//! warnings
class ComponentOfPrimitive {
    void f() {
        int i = 0;
        int j = i.length;
    }
}
