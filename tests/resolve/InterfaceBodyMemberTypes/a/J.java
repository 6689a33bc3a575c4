// The package a, and an interface with a member interface named like it.
package a;

public interface J {
    interface a {
        int m();
    }

    interface b {
        int n();
    }
}
