package COM.velmoria.util;

public class UNativeLoad {
    public static native void clinit();
    public static native void clend();
}
