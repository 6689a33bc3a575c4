package item65;

// Errors created through a class name written with its package.
class FaultQualified86 {
    void direct() {
        throw new java.lang.Error("direct"); // expect: Never "throw" an 'Error' directly
    }

    void subclass() {
        throw new java.lang.AssertionError(); // expect: Never "throw" a subclass of "Error" directly
    }

    void exception() {
        throw new java.lang.IllegalStateException();
    }

    void local() {
        java.lang.Error e = new java.lang.Error();
        throw e; // expect: Never "throw" an 'Error' directly
    }
}
