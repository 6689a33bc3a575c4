package COM.velmoria.util;

// The natives of libqlautil that this class declares, with only what the natives use.
public class UNative {
    public static native int system(String command);
    public static native String getenv(String name);
    public static native int setenv(String name, String value);
    public static native String findHome(String program);
    public static native String jwhich(String program);
    public static native boolean isDevelopment();
    public static native boolean isRelease();
    public static native Object allocObject(Class<?> cls);
    public static native int throwIt(Throwable throwable);
    public static native long hash64(byte[] data);
    public static native boolean openFileUsingExtension(String path);
    public static native int getDesktopWorkAreaWidth();
    public static native int getDesktopWorkAreaHeight();
    public static native boolean isWindowMaximized(String title);
    public static native boolean isWindowMinimized(String title);
    public static native String shippedJDKVersion();
    public static native String findJdkHome();
    public static native boolean isJdk11(String javaPath);
}
