package pa;

public class Other {
    public Other() { }

    public int k() { return 2; }
}
