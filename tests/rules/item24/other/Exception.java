// options: exceptionregexp Exception$
// A user class named Exception: it and its subclasses are exception classes by name alone.
package other;

public class Exception extends Throwable {
}

class Odd extends Exception { // expect: Name of exception class 'Odd' does not match user specified regular expression 'Exception$'
}
