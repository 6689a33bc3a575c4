package COM.velmoria.util;

// The user's test settings and suppression table (natives of libqlatutil).
public class JBC {
    static {
        System.loadLibrary("qlautil");
        System.loadLibrary("qlatutil");
    }

    public static native void clinit();
    public static native void clend();
    public static native void persist();
    public static native boolean exceptionsInThrows();
    public static native boolean illegalArgumentExceptions();
    public static native boolean explicitlyThrownExceptions();
    public static native boolean exceptionsCaughtByEmptyCatch();
    public static native boolean trivialNPE();
    public static native void setExceptionsInThrows(boolean b);
    public static native void setIllegalArgumentExceptions(boolean b);
    public static native void setExplicitlyThrownExceptions(boolean b);
    public static native void setExceptionsCaughtByEmptyCatch(boolean b);
    public static native void setTrivialNPE(boolean b);
    public static native boolean showAllClassesAccessed();
    public static native void setShowAllClassesAccessed(boolean b);
    public static native boolean showTestCases();
    public static native void setShowTestCases(boolean b);
    public static native void setExecuteAutomatic(boolean b);
    public static native void setExecuteUserDefined(boolean b);
    public static native void setReportURE(boolean b);
    public static native void setPerformART(boolean b);
    public static native int getSuppressionsTableSize();
    public static native void addSuppressionsTableEntry(String cl, String method, String exception, String comment);
    public static native JBCSuppression getSuppressionsTableEntry(int i);
    public static native void deleteSuppressionsTable();
}
