package a;
public interface Item {
    public class Node {
        public static class In implements pa.Key { }
    }
}
