package pb;
public class pc {
    public static class Node {
        public interface In {
            void m();
        }
    }
}
