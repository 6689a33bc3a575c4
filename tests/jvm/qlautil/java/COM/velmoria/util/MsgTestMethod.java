package COM.velmoria.util;

// The natives of libqlautil that this class declares, with only what the natives use.
public class MsgTestMethod extends SharedObject {
    public MsgTestMethod(int handle) {
        super(handle);
    }

    public static native int MsgTestMethod0(String name);
}
