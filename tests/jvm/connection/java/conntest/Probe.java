package conntest;

// Test-only native: the object factory for the messages sent in these tests.
public class Probe {
    static native void installFactory();
}
