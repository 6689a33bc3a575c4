package pb;

public class Base {
    public static class a {
        public int m() { return 2; }
    }
}
