// The super class, named like the package pa (compiled by javac where class files matter).
package a;

public class pa {
    public pa() { }

    public static int k() {
        return 1;
    }
}
