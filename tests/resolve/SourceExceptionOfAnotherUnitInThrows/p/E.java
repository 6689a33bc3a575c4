// An exception class of the unit's package, in a file of its own.
package p;

public class E extends Exception {
}
