// Printing, breakpoints and machine queries of test code.
package COM.velmoria.kovra;

public class Debug {
    public static native void println(int v);
    public static native void println(long v);
    public static native void println(int i, long v);
    public static native void println(float v);
    public static native void println(int i, double v);
    public static native void println(String s);
    public static native void breakpoint(Object o);
    public static native void printObject(Object o);
    public static native void nativeMethod();
    public static native void nativeMethod_String(String s);
    public static native String variableName(Object o);
    public static native int input();
    public static native int input_instance();
    public static native void verbose(String name);
    public static native void Coverage__showAll();
    public static native void Path__add(String s);
    public static native int flag(String name);
    public static native int testAfOnExit();
    public static native boolean nativeEQ(Object a, Object b);
}
