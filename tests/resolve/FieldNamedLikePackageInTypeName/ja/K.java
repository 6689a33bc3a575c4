package ja;

public class K {
    public K() { }
    public int m() { return 1; }
}
