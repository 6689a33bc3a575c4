package pc;

public class Node {
    public static class Item implements ja.Face.Node { }
}
