// The other compiler package's Parser.
package r.two.compiler;

public class Parser {
    public int second() {
        return 2;
    }
}
