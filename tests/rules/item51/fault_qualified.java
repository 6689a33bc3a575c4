package item51;

// Superclasses named with their package, and anonymous classes, which have no name to give a suffix.
class FaultQualified72 {
    static class Qualified extends java.io.IOException { // expect: Add to"Qualified" the suffix "Exception"
    }

    static class Further extends Qualified { // expect: Add to"Further" the suffix "Exception"
    }

    static class GoodException extends java.lang.RuntimeException {
    }

    Object anonymous = new java.lang.IllegalStateException() {
        class Inner extends Exception { // expect: Add to"Inner" the suffix "Exception"
        }
    };

    void fail() throws Exception {
        throw new Exception() {
        };
    }
}
