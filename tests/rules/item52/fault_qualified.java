package item52;

// Throws clauses naming the class Exception with its package.
class FaultQualified73 {
    FaultQualified73() throws java.lang.Exception { // expect: Only throw subclasses of 'Exception'
    }

    void a() throws java.io.IOException, java.lang.Exception { // expect: Only throw subclasses of 'Exception'
    }

    void b() throws java.io.IOException {
    }
}
