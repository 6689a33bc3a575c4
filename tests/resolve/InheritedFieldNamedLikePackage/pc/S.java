package pc;

public class S {
    public T a = new T();
}

class T {
    public T b = null;

    public int k() { return 2; }
}
