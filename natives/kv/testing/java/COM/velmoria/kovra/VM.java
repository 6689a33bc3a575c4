// The symbolic machine's run flags, names and services. The native "assert" cannot be declared in Java
// source since assert became a keyword; it is left out here.
package COM.velmoria.kovra;

public class VM {
    public static native int flag_sio();
    public static native int flag_module();
    public static native int flag_wbstubs();
    public static native int flag_applet();
    public static native int flag_report();
    public static native int flag_args();
    public static native int flag_nevents();
    public static native int flag_iter_num();
    public static native int flag_width();
    public static native int flag_height();
    public static native int flag_rtest();
    public static native boolean flag_release();
    public static native String program_name();
    public static native String classname();
    public static native String outputFile();
    public static native String pathSepChar();
    public static native void trace();
    public static native void hangCheckTick(int n);
    public static native void programHang(RuntimeException e);
    public static native void callMain(Class type, String[] args);
    public static native byte[] Classpath__readClass(String name);
    public static native int Coverage__newBytecodesCovered();
    public static native void uninitialize(Class type);
    public static native void error(String text);
    public static native void NYI();
    public static native void FNYI();
    public static native void NYI(String text);
    public static native void FNYI(String text);
    public static native void u_trap();
    public static native void core_dump();
    public static native void debug(Object o);
}
