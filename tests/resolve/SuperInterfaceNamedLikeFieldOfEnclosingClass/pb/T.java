package pb;

class T {
    void u() {
        pc.S.b.In x = null;
    }
}
