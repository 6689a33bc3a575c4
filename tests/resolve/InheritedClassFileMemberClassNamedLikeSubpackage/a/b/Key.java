package a.b;

public class Key {
    public static void k() { }
}
