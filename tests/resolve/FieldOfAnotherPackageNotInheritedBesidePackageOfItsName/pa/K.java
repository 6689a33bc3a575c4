package pa;

// Fields named like packages and a class: of package access, and private; a class of another package that
// extends K inherits none of them, and the names are the packages and the class.
public class K {
    Object java;
    static Object Math;
    static Object pa;
    private Object util;
}
