package pb;
public interface c {
    class Item {
        public static int s = 2;
        public static void k() {}
    }
}
