package pc;

public class String {
    public int m() { return 3; }
}
