// A class of a.b named like the member class of a.b.pa.
package a.b;

public class a {
    public int m() {
        return 1;
    }
}
