package pb;

public class Base {
    public static pb.a a = new pb.a();

    public static class a {
        public int m() { return 2; }
    }
}
