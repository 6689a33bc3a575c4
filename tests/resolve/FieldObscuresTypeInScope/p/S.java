package p;

public class S {
    public static Q b = null;
    public static Q x = null;
}
