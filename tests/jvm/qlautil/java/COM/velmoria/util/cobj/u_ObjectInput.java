package COM.velmoria.util.cobj;

// The natives of libqlautil that this class declares, with only what the natives use.
public class u_ObjectInput {
    public static native int init0(String path);
    public static native int make0(String path, boolean testCases);
    public static native int readInt0(int handle);
    public static native boolean readBool0(int handle);
    public static native long readLong0(int handle);
    public static native float readFloat0(int handle);
    public static native int readByte0(int handle);
    public static native int readPointer0(int handle);
    public static native String readCharp0(int handle);
    public static native int readBytes0(int handle, int n, byte[] b);
    public static native void close0(int handle);
    public static native String getErrorMessage0(int handle);
    public static native boolean eof0(int handle);
    public static native void setDebugFile0(int handle, String path);
    public static native void log0(int handle, String text);
}
