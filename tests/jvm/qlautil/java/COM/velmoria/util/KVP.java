package COM.velmoria.util;

// The natives of libqlautil that this class declares, with only what the natives use.
public class KVP {
    public static native String getGetSrtEM();
    public static native byte[] getSrt0(String path);
    public static native String updateSrt0(String path, byte[] data);
    public static native void deleteJBTestCases(String path);
}
