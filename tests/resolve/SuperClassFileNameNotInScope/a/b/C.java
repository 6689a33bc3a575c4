// A super class named with its package (compiled by javac where class files matter).
package a.b;

public class C {
    public static int k() { return 3; }
}
