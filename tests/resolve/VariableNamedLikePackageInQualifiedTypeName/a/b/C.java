package a.b;

public class C {
    public int m() { return 1; }

    public static class pa {
        public int m() { return 2; }
    }
}
