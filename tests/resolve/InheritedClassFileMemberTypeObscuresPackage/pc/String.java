package pc;
// Node inherits the class file's member class pa through the source class Q: it hides the member class pa
// of the class around Node, and obscures the package pa.
public class String {
    public static class Node extends pb.Q {
        public void u() {
            pa.k();
        }
    }
    public static class pa {
        public static void k() {}
    }
}
