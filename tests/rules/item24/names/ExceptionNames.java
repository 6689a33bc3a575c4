// options: exceptionregexp Exception$
// Exception class names against "Exception$": a class is an exception class when its own short name or
// that of a superclass is Exception, followed through source classes and class files.
import java.io.IOException;

public class ExceptionNames {
    static class BadInput extends Exception { // expect: Name of exception class 'BadInput' does not match user specified regular expression 'Exception$'
    }

    static class GoodException extends Exception {
    }

    static class Runtime_problem extends RuntimeException { // expect: Name of exception class 'Runtime_problem' does not match user specified regular expression 'Exception$'
    }

    static class IoTrouble extends IOException { // expect: Name of exception class 'IoTrouble' does not match user specified regular expression 'Exception$'
    }

    static class Deeper extends BadInput { // expect: Name of exception class 'Deeper' does not match user specified regular expression 'Exception$'
    }

    static class NotAnError extends Error {
    }

    static class NotThrowable extends Throwable {
    }

    static class Plain {
    }

    static class FirstOuter {
        class Same extends Exception { // expect: Name of exception class 'Same' does not match user specified regular expression 'Exception$'
        }
    }

    static class SecondOuter {
        class Same extends Exception { // expect: Name of exception class 'Same' does not match user specified regular expression 'Exception$'
        }
    }

    void fail() throws Exception {
        // Anonymous classes have no name to check.
        throw new Exception() {
        };
    }

    Object field = new RuntimeException() {
    };
}
