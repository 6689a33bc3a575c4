package pa;
public interface I {

    class P { public int m() { return 2; } }
    class Q { public int m() { return 2; } }
    int y = 2;
}
