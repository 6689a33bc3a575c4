package COM.velmoria.util;

// Raised by the natives of libqlautil for a native failure; the message is the native text.
public class NativeCodeException extends RuntimeException {
    public NativeCodeException(String message) {
        super(message);
    }
}
