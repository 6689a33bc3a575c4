// A trace channel of the native libraries bound to a Java object: _native holds the channel's handle.
package COM.velmoria.kovra;

public class Verbose {
    private int _native;

    static {
        nativeClinit();
    }

    public Verbose(String name) {
        init(name);
    }

    private static native void nativeClinit();
    private native void init(String name);
    public native boolean active();
    public native void out(String text);
}
