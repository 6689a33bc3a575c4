package p;

public final class Constants {
    public static final String PREFIX = "http://x/";
    public static final String FEATURE = "feature";
    public static final Constants SELF = null;
    public int size() { return 0; }
}
