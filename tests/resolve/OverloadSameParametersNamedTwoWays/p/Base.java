package p;

// One parameter type written qualified in one class and simply in its subclass: the subclass's method
// overrides, and a call binds to it.
public class Base {
    void fixup(java.util.Vector vars, int size) { }

    void print(java.io.PrintStream out) { }
}
