package COM.velmoria.util;

public class MsgRunResults extends SharedObject {
    public MsgRunResults(int handle) {
        super(handle);
    }

    public static native boolean didSomethingNew0(int handle);
}
