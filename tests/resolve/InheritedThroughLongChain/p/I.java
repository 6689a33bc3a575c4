package p;

interface I {
    int c = 3;

    int im();

    class T {
        int m() { return 4; }
    }
}
