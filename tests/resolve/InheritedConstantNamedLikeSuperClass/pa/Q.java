package pa;

public class Q {
    public pc.Base f;
}
