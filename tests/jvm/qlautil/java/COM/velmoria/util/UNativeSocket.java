package COM.velmoria.util;

// The natives of libqlautil that this class declares, with only what the natives use.
public class UNativeSocket {
    public static native int cleanupWinsock2();
}
