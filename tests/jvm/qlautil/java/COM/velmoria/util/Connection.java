package COM.velmoria.util;

// The natives of libqlautil that this class declares: a loopback connection held as a native handle.
public class Connection {
    public static native int Connection0();
    public static native int connectTo0(int port);
    public static native int getPort0(int connection);
    public static native void waitForConnected0(int connection);
    public static native void sendObject0(int connection, int object);
    public static native Object recvObject0(int connection);
    public static native void closeConnection0(int connection);
    public static native int getUObjectInput0(int connection);
    public static native int getUObjectOutput0(int connection);
}
