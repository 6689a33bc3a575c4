// The package ifa, and an interface with a member interface named like it.
package ifa;

public interface J {
    interface ifa {
        int m();
    }

    interface b {
        int n();
    }
}
