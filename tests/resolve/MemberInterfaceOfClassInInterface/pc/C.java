package pc;
public class C {
    public void n() { }
}
