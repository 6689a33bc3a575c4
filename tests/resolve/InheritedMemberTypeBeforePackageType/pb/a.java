package pb;

public class a {
    public int m() { return 1; }
}
