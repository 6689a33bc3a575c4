package pc;

public class Base {
    public static class Key {
        public Object Node = null;
    }
}
