package ja;
public interface JI0 {

    class In { public int m() { return 0; } }
}
