package q;

public class J {
    public static J a;
    public static J pc;
}
