package pa;

public interface I {
    Q f = null;
}
