package pd;
public class K22 extends pa.K12 implements pa.I2 {
    private static class In { public int k() { return 22; } }
}
