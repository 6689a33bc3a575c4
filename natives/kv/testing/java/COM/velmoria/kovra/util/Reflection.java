// Reflective calls forwarded to the symbolic machine.
package COM.velmoria.kovra.util;

public class Reflection {
    public static native Object doTheInvoke(Object a, Object b);
    public static native int doTheInvoke1(Object a, Object b);
    public static native Object doTheNewInstance(Object a, Object b);
}
