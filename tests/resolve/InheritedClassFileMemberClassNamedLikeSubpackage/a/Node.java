package a;

// The simple name b is the member class that Node inherits from a class file (K, M, then the interface
// Item), not the package a.b: a simple name never names a subpackage of the unit's package.
public class Node extends ja.K {
    void u() {
        b.k();
    }
}
