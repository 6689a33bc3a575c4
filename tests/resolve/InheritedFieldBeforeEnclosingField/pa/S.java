package pa;

public class S {
    public Q f;
    private Q g;
}
