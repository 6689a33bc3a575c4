package a.b;

public class Base {
    public int m() {
        return 1;
    }
}
