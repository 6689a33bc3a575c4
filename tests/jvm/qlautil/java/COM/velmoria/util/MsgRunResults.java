package COM.velmoria.util;

// The natives of libqlautil that this class declares, with only what the natives use.
public class MsgRunResults extends SharedObject {
    public MsgRunResults(int handle) {
        super(handle);
    }

    public static native boolean didSomethingNew0(int handle);
}
