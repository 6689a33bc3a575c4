// An interface named by class literals of its own package and of another one.
package p;

public interface Shape {
    int match();

    class Part {
    }
}
