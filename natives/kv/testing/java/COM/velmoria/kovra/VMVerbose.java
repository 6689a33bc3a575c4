// A named trace channel of the symbolic machine bound to a Java object: _verbose holds the channel.
package COM.velmoria.kovra;

public class VMVerbose {
    private Object _verbose;

    static {
        clinit();
    }

    public VMVerbose(String name) {
        init(name);
    }

    private static native void clinit();
    private native void init(String name);
    public native boolean active();
    public native void out(String text);
}
