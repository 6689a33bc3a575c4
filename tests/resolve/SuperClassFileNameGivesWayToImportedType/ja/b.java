package ja;

public class b {
    public void m() { }
}
