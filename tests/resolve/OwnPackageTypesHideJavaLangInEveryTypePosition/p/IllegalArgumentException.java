// A class of package p named like one of java.lang.
package p;

public class IllegalArgumentException extends Exception {
}
