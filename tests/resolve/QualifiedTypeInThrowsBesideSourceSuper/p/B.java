// The source super class of C.
package p;

public class B {
}
