package probe;

// Loads the probe library and prints what its natives answer.
public class Probe {
    static native int twice(int value);
    static native String echo$Text(String text);

    public static void main(String[] args) {
        System.loadLibrary("bm_jni_probe");
        System.out.println(twice(21));
        System.out.println(echo$Text(args.length > 0 ? args[0] : null));
        System.exit(args.length > 1 ? Integer.parseInt(args[1]) : 0);
    }
}
