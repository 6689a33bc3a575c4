// options: exceptionregexp Exception$
// Superclasses named with their package, and anonymous classes, which have no name to check.
class FaultQualified24 {
    static class Qualified extends java.lang.RuntimeException { // expect: Name of exception class 'Qualified' does not match user specified regular expression 'Exception$'
    }

    static class QualifiedException extends java.io.IOException {
    }

    Object anonymous = new java.lang.Exception() {
        class Inner extends Exception { // expect: Name of exception class 'Inner' does not match user specified regular expression 'Exception$'
        }
    };

    void fail() throws Exception {
        throw new Exception() {
        };
    }
}
