package item51;

import java.io.IOException;

// Names of classes deriving from a class named Exception, through class files and through source.
public class Errors {
    static class MyError extends IOException { // expect: Add to"MyError" the suffix "Exception"
    }

    static class MyException extends IOException {
    }

    static class Oops extends Exception { // expect: Add to"Oops" the suffix "Exception"
    }

    // A superclass named with its package is the class it names.
    static class Qualified extends java.lang.Exception { // expect: Add to"Qualified" the suffix "Exception"
    }

    static class SubError extends MyException { // expect: Add to"SubError" the suffix "Exception"
    }

    static class Widget {
    }

    static class RuntimeProblem extends RuntimeException { // expect: Add to"RuntimeProblem" the suffix "Exception"
    }

    static class Wrapped extends Throwable {
    }

    // An anonymous class has no name to check.
    Object anonymous = new RuntimeException() {
    };

    void m() {
        class Local extends IllegalStateException { // expect: Add to"Local" the suffix "Exception"
        }
    }
}
