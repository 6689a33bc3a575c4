package COM.velmoria.util;

// The Java peer of a native SharedObject: _native holds the native object's handle.
public class SharedObject {
    protected int _native;

    public SharedObject(int handle) {
        _native = handle;
    }

    public int handle() {
        return _native;
    }

    public static native void delete0(int handle);
}
