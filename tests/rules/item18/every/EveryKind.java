// One declaration of each kind that a naming rule checks; every name fails the expression "^x".
public class EveryKind extends Exception {
    int Field;
    static int Static_field;
    void Method(final int Param) {
        int Local = 0;
    }
    static void Static_method() {
    }
    interface Iface {
    }
}
