package item51.other;

// A class named Exception outside java.lang counts as the exception base all the same.
public class Exception extends Throwable {
}
