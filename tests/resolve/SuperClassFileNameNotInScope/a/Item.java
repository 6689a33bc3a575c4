// The class of the unit's package named like the super class.
package a;

public class Item {

    public static int k() { return 2; }
}
