package COM.velmoria.util;

// The results store's folders, paths and generated names (natives of libqlatutil).
public class JB {
    static {
        System.loadLibrary("qlautil");
        System.loadLibrary("qlatutil");
    }

    public static native void nativeClinit();
    public static native void setInstallationDir(String dir);
    public static native void setFlagResults0(String folder);
    public static native String getFlagResults();
    public static native String installationDir();
    public static native String userDir();
    public static native String resultsDir0(String work);
    public static native String resultsDirForClass(String className, String folder, String work);
    public static native String sreportPath(String className);
    public static native String resultsDirForFolder(String folder);
    public static native String scriptsDir();
    public static native String sstcPath(String className, String prefix, String work);
    public static native String skv0Path(String className, String folder, String work);
    public static native String stkvPath(String className, String folder, String work);
    public static native String smetricsPath(String className, String folder, String work);
    public static native String stkvRulesOffPath(String x, String work);
    public static native String stkvOvrcPath(String x, String work);
    public static native String stcPlainClassName(String prefix, String className);
    public static native String stcPathTo(String sub, String className, String prefix, String suffix, String work);
    public static native String stcMethodName();
    public static native String stcClassInitializationID();
    public static native String stcExplicitTestCasesID();
    public static native String stcMethodInputsID();
    public static native String stcRestrictedInputsID();
    public static native String stcExplicitTestCaseID(int n);
    public static native String stcPrePostConditionID(String a, String b);
    public static native boolean cleanJBFiles(String className, String folder, String work);
}
