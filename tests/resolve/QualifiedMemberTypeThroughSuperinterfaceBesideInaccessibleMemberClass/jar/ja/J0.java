package ja;
public class J0 {
    static class In { public int m() { return 1; } }
}
