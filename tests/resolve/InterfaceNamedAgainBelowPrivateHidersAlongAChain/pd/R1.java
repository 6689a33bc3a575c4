package pd;
public class R1 extends H implements pa.J {
    private int b;
}
