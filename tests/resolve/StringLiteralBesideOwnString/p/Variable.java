package p;

// A string literal is a java.lang.String, whatever class String its package declares.
public class Variable {
    static final java.lang.String NAMESPACE = "http://example.org/variable";  // binds: StringConstant "http://example.org/variable" : class:String

    boolean isOwn(java.lang.String ns) {
        return ns.startsWith("#");  // binds: NamedFunctionDecl startsWith @-1
    }

    boolean same() {
        return NAMESPACE.equals("x");  // binds: StringConstant "x" : class:String
    }

    int ownLength(String own) {
        return own.length();  // binds: NamedFunctionDecl length @5 in=String
    }
}
