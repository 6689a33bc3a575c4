package ja;
public class Key {
    public static class Item { public int k() { return 2; } }
    public interface In { }
}
