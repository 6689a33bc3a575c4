package item5;

// Hides fields of two ancestors; private ancestor fields and serialVersionUID do not count.
public class Sub extends Mid {
    static final long serialVersionUID = 2L;
    private int x; // expect: "protected" or "public" field 'x' hides a field in ancestor class Mid // expect: "protected" or "public" field 'x' hides a field in ancestor class Base
    int p;
    int own;
    static long q; // expect: "protected" or "public" field 'q' hides a field in ancestor class Base
    String s = "any modifiers"; // expect: "protected" or "public" field 's' hides a field in ancestor class Base
    int X;
    int notInherited;
    int max;
}
