package p;

public class C {
    public void m() { }
}
