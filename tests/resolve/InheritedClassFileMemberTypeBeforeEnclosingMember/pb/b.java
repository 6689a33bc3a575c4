// Classes with member types named like types of the unit that uses them (compiled by javac where class files
// matter).
package pb;

public class b {
    public static class String {
        public static int s = 1;
    }
}
