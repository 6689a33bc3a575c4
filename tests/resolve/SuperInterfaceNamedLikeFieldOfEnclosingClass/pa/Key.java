package pa;

public class Key {
    public interface Node {
        public class In {
            public static void k() { }
        }
    }
}
