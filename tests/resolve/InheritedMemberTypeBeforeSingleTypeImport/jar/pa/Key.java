package pa;
public interface Key {
    public class Item {
        public void m() { }
        public void k() { }
        public interface I { void k(); }
    }
}
