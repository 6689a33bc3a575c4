package ja;

public class C {
    public static class In {
        public Object Item = null;
    }
}
