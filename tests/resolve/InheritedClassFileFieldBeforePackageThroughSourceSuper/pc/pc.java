package pc;

public class pc {
    public static pc pc;
    public static final int s = 2;
}
