package pb;

public class C {
    public static C pc;
    public static final int s = 1;
}
