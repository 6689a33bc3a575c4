// One of two packages whose names end in compiler, each with a class Parser.
package r.one.compiler;

public class Parser {
    public int first() {
        return 1;
    }
}
