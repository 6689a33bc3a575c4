package pc;
// In and Key inherit a member type of their own name through a source super class: it hides their names.
public class Base {
    public static class Mid extends pb.pc.Node {}
    public static class In extends Mid {
        void u() {
            In w = null;
            w.m();
        }
        public void m() {}
    }
    public static class Low extends pb.Box.Node {}
    public static class Key extends Low {
        void u() {
            Key w = null;
            w.m();
        }
        public void m() {}
    }
}
