package pa;
public class pa extends a.In {
    public void m() {}
}
