package pd;

public interface Key {
    int m();
}
