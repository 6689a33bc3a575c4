package p;

class Reader {
    int read() {
        return Taker.holder.count;
    }
}
