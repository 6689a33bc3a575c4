package pa;
public class Item {
    public void m() { }
    public interface String { }
}
