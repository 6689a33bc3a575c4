package pa;

public class Q {
    public void m() { }
}
