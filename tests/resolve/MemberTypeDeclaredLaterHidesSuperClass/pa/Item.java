package pa;

public class Item {
    public static final int s = 2;
}
