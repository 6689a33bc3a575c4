package pa;
// Each nested class inherits a member type Item through a source interface: it hides Node.Item around it.
public class Node {
    public interface Item extends pb.b {}
    public interface Key extends pa.Item.Key {}
    public interface Box extends pb.c {}
    public static class a implements Item {
        void u() {
            Item.k();
            int i = Item.s;
        }
    }
    public static class b implements Key {
        void u() {
            Item.k();
            int i = Item.s;
        }
    }
    public static class c implements Box {
        void u() {
            Item.k();
            int i = Item.s;
        }
    }
}
