// E is a source class of another unit: the throws clause names p.E, as the creation does.
package p;

class C {
    void m() throws E {
        throw new E();
    }
}
