// Invocation and allocation through the symbolic machine's symbolic-call support.
package COM.velmoria.kovra;

public class SC {
    public static native void invoke();
    public static native int invokeInt();
    public static native boolean invokeBoolean();
    public static native short invokeShort();
    public static native byte invokeByte();
    public static native char invokeChar();
    public static native long invokeLong();
    public static native float invokeFloat();
    public static native double invokeDouble();
    public static native Object invokeObject();
    public static native Object invokeStaticObject();
    public static native Object newObject0();
    public static native Object allocateSC();
}
