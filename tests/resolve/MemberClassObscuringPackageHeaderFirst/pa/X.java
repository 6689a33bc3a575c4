// The package pa.
package pa;

public class X {
}
