package pb;
public interface b {
    class Item {
        public static int s = 1;
        public static void k() {}
    }
}
