package ja;

public class Node {
    public Class m() { return null; }
}
