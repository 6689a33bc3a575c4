package COM.velmoria.util;

public class JNIUtil {
    public static native Object allocObject(Class<?> cls);
    public static native int throwIt(Throwable throwable);
}
