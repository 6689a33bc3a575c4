// A class that lies directly in a class-path root (no package).
public class Top {
    public static int count;
}
