package ja;

public interface Item {
    class b {
        public static void k() { }
    }
}
