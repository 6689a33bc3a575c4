package COM.velmoria.kovra;

// The test tool's debugging natives, as the tool declares them.
public class NDebug {
  static { System.loadLibrary("qlandebug"); }

  public static native void breakpoint();
  public static native void coreDump();
  public static native void println(int v);
  public static native void println(String s);
  public static native void show(Object o);
}
