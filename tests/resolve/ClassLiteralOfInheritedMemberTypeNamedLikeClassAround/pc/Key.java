package pc;
public class Key {
    public static class Item { public int k() { return 1; } }
    public interface In { }
}
