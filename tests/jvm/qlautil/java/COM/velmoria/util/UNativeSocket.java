package COM.velmoria.util;

public class UNativeSocket {
    public static native int cleanupWinsock2();
}
