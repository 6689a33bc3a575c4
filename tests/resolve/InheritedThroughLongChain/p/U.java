// The bottom of the chain reads what the classes far above it declare, plainly and from a class it holds.
package p;

public abstract class U extends B19 {
    int f() {
        int n = v0;
        n += k;
        n += h;
        n += c;
        n += v0();
        Inner i = null;
        n += i.w();
        T t = null;
        n += t.m();
        SimpleEntry e = null;
        Entry x = null;
        n += size();
        n += im();
        return n + e.hashCode() + x.hashCode();
    }

    class N {
        int g() { return v0 + h + c + v0() + size(); }
    }
}
