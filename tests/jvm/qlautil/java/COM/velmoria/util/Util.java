package COM.velmoria.util;

// The natives of libqlautil that this class declares, with only what the natives use.
public class Util {
    public static native String getUsername();
    public static native boolean setCWD0(String dir);
    public static native String getCCWD();
    public static native boolean runningTS();
    public static native boolean runningRtest();
    public static native boolean showFatalErrors();
    public static native boolean ZENT();
    public static native String getKovraToolName();
    public static native boolean optionNew();
    public static native boolean optionApplication();
    public static native boolean optionART();
    public static native boolean optionUF();
    public static native boolean optionSOCKET();
    public static native boolean optionLCS();
    public static native boolean optionINTEGRATE_JB();
    public static native boolean optionPLAYER();
    public static native boolean optionDIAGNOSTICS();
    public static native boolean optionFR_KEYB();
    public static native boolean optionPrePostConds();
    public static native boolean optionExpTCs();
    public static native boolean optionResMetInp();
    public static native boolean optionBBStubs();
    public static native boolean optionJUnit();
    public static native boolean optionMetrics();
    public static native boolean optionDBC();
    public static native boolean optionJSP();
    public static native boolean optionRemoteAPI();
    public static native boolean optionDeprecated();
    public static native void _u_error(String text);
    public static native boolean isZipFile(String path);
    public static native int showCppLeaks(String title);
    public static native void invokeMain(String className, String[] args);
    public static native void setDebugCppMemory(boolean on);
    public static native int cppMalloc();
    public static native int cppFree();
    public static native int virtualMemoryUsage();
    public static native int getPointer(int value);
    public static native void delete_u_Object(int handle);
    public static native boolean cppCanWrite(String path);
    public static native int deleteDiagnosticsFile();
    public static native void misc();
    public static native void core();
    public static native void VMAssertFailed();
    public static native void nativeFNYI(String text);
}
