package COM.velmoria.util;

public class MsgTestMethod extends SharedObject {
    public MsgTestMethod(int handle) {
        super(handle);
    }

    public static native int MsgTestMethod0(String name);
}
