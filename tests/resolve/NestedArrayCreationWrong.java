// A nested array creation of the wrong dimensions still warns where it is used.
class NwDef {
    NwDef(String name, NwDef[] children) { }
    static int count(NwDef[] all) { return all.length; }
}

class NestedArrayCreationWrong {
    NwDef leaf = new NwDef("a", null);

    int tree() { return NwDef.count(new NwDef[][] { new NwDef[] { leaf } }); } // expect: Call to count doesn't match available functions
    void grid() { NwDef[] g; g = new NwDef[][] { new NwDef[] { leaf } }; } // expect: Illegal type in '=' expression.
}
