package p;

public class A {
    public class It {
        public It() { }
        public int next() { return 1; }
    }

    public static class Entry {
        int key() { return 1; }
    }
}
