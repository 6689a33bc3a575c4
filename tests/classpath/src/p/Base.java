package p;

// Super class of Point: a field and overloads that Point partly overrides.
public class Base {
    public int shared;
    protected static String label = "base";

    public void m(int x) {
    }

    public void m(String s) {
    }
}
