package pb;

public interface Key {
    Key Item = null;
    void m();
}
