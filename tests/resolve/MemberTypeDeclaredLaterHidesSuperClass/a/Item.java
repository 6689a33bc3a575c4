package a;

public class Item {
    public static final int s = 3;
}
