package COM.velmoria.util;

// The natives of libqlautil that this class declares, with only what the natives use.
public class JNIUtil {
    public static native Object allocObject(Class<?> cls);
    public static native int throwIt(Throwable throwable);
}
