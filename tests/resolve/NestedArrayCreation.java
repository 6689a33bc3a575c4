// Array creations nested in an array initializer (or in a cast's operand) keep their own dimensions:
// the outer creation's type is its own, whatever array type names its elements hold.
class NaDef {
    NaDef(String name, NaDef[] children) { }
    NaDef(String name) { }
    static int count(NaDef[] all) { return all.length; }
    static Object pass(Object o) { return o; }
}

class NestedArrayCreation {
    NaDef leaf = new NaDef("a");

    int tree() { return NaDef.count(new NaDef[] { new NaDef("b", new NaDef[] { leaf }) }); }
    Class[] signature() { Class[] s; s = new Class[] { String.class, Object[].class }; return s; }
    int grid() { NaDef[][] g; g = new NaDef[][] { new NaDef[] { leaf } }; return g.length; }
    int mixed() { return new NaDef[] { leaf, new NaDef("c", new NaDef[] { leaf }) }.length; }
    int cast() { return ((String[]) NaDef.pass(new String[] { "a" })).length; }
    int castLiteral() { return ((String[][]) NaDef.pass(Object[].class)).length; }
}
