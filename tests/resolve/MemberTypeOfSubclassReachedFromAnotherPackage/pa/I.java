package pa;
public interface I {

    class T { public static int w = 2; public void m() { } }
}
