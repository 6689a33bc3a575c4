package pa;

public class b {
    public void m() { }
}
