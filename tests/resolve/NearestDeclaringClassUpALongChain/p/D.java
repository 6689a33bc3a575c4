package p;

public class D {
    public void m() { }
}
