// The super class of q.Base.pa, with the static method its subclass inherits.
package r;

public class Sup {
    public static int k() {
        return 3;
    }
}
