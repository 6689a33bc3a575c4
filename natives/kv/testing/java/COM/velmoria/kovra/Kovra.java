// Natives of generated test code: symbolic booleans and this, invocation by name, coverage events.
package COM.velmoria.kovra;

public class Kovra {
    public static native boolean make_boolean();
    public static native Object makeThis(String cls);
    public static native Object getSInputStream0(Object o);
    public static native boolean throwsSpontaneous(String a, String b);
    public static native boolean eventHappened(String e);
    public static native void addEvent(String e);
    public static native void invkV(String cls, String name, String sig, Object target, Object[] args);
    public static native boolean invkZ(String cls, String name, String sig, Object target, Object[] args);
    public static native byte invkB(String cls, String name, String sig, Object target, Object[] args);
    public static native char invC(String cls, String name, String sig, Object target, Object[] args);
    public static native short invS(String cls, String name, String sig, Object target, Object[] args);
    public static native int invkI(String cls, String name, String sig, Object target, Object[] args);
    public static native long invkJ(String cls, String name, String sig, Object target, Object[] args);
    public static native float invkF(String cls, String name, String sig, Object target, Object[] args);
    public static native double invkD(String cls, String name, String sig, Object target, Object[] args);
    public static native Object invkO(String cls, String name, String sig, Object target, Object[] args);
    public static native void inPrecondition(String method, boolean entering);
    public static native void inPostcondition(String method, boolean entering);
}
