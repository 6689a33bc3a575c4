package p;

interface I {
    int c = 3;

    class T {
        int m() { return 4; }
    }
}
