package pb;

public interface Key {
    public interface a {
        int m();
    }
}
