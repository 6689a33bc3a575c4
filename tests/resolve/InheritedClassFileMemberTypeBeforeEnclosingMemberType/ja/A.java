package ja;

public interface A {
    class b {
        public static String f = null;
    }
}
