package p;

public class Base {
    public static final int s = 2;
}
