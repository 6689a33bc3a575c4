package pa;

// A top-level class pa of package pa, which the member classes named pa hide.
public class pa {
    public static int k() { return 0; }
}
