package r;

public class Lib {
    public static final int s = 3;
}
