// An interface of the unit's package, in a file of its own.
package p;

public interface I {
}
