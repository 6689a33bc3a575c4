// The class imported by name, named like the super class.
package pc;

public class C {

    public static int k() { return 4; }
}
