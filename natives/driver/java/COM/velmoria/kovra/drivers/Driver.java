package COM.velmoria.kovra.drivers;

// The batch test driver's Java side: the native Driver lives in _nativeDriver.
public class Driver {
    int _nativeDriver;

    static {
        System.loadLibrary("qladriver");
    }

    public static native void nativeClinit();
    public native void nativeCtor();
    public native void addFlag(String flag);
    public native void setClassName(String className);
    public native void setNumberOfIterations(int n);
    public native void prepare();
    public native void startTesting();
    public native void stopTesting();
    public native void exit(int status);
}
