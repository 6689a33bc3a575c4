// C's super class B is a source class: the parser leaves the qualified name of the throws clause to the
// resolver, which binds it to java.io.IOException.
package p;

class C extends B {
    void m() throws java.io.IOException {
    }
}
