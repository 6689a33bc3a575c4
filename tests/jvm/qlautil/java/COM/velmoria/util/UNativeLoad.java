package COM.velmoria.util;

// The natives of libqlautil that this class declares, with only what the natives use.
public class UNativeLoad {
    public static native void clinit();
    public static native void clend();
}
