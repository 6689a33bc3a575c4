package pd;
public class H extends pa.T implements pa.J {
    private int a;
}
