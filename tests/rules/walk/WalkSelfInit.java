// Local variables initialised with themselves, bare or under a unary operator, a cast, parentheses or a
// condition. A compiler rejects them; the rules still walk the file to its end and report as usual.
// Fields and binary initialisers initialised with themselves are walked as well.
public class WalkSelfInit {
    int field = 1;
    Object same = same;
    int negated = -negated;
    int sum = sum + 1;

    void m(boolean c) {
        Object o = o;
        int i = -i;
        int j = (int) j;
        int k = k++;
        int n = (n);
        int t = c ? t : 1;
        for (int x = -x;;) {
            break;
        }
        int a = 1, b = -b;
        long l = ~l;
        boolean z = !z;
        int[] v = {v[0]};
        Runnable r = (Runnable) r;
        int s = s + 1;
    }
}
