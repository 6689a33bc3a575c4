package p;

class Outer {
    int size;

    static class Inner {
        void run() {
            User user = null;
        }
    }

    Inner inner;
}
