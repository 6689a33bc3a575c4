package pb;
public class Box {
    public static class Node {
        public interface Key {
            void m();
        }
    }
}
