// A super class named with its package (compiled by javac where class files matter).
package a.b;

public class Item {
    public static int k() { return 1; }
}
