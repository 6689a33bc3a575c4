// A class of pc.V's own package, named like a member type of Outer.
package pc;

class Key {
    int k() {
        return 4;
    }
}
