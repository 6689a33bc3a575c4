package COM.velmoria.util.cobj;

// The natives of libqlautil that this class declares, with only what the natives use.
public class u_ObjectOutput {
    public static native int init0(String path, boolean testCases);
    public static native void writeInt0(int handle, int value);
    public static native void writeBool0(int handle, boolean value);
    public static native void writeLong0(int handle, long value);
    public static native void writeFloat0(int handle, float value);
    public static native void writeByte0(int handle, int value);
    public static native void writePointer0(int handle, int value);
    public static native void writeCharp0(int handle, String text);
    public static native void writeBytes0(int handle, byte[] b, int n);
    public static native void close0(int handle);
    public static native void setDebugFile0(int handle, String path);
    public static native void log0(int handle, String text);
}
