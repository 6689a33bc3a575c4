// An interface named by class literals of its own package and of another one.
package p;

public interface Spec {
    int match();

    class Part {
    }
}
