package item31;

// Static fields without initializer must get their value in an initializer block of their class.
public class Statics {
    static int s;
    static int t; // expect: "static" field 't' not initialized by "static" initializer
    static int u; // expect: "static" field 'u' not initialized by "static" initializer
    static int v;
    static int w;
    static int q; // expect: "static" field 'q' not initialized by "static" initializer
    static int z; // expect: "static" field 'z' not initialized by "static" initializer
    static int x; // expect: "static" field 'x' not initialized by "static" initializer
    static int y = 1;
    static Statics other;
    int instance;

    static {
        s = 1;
        setV();
        // The class's own name selects its own static field: w gets its value here.
        Statics.w = 1;
        // Another class's field of the same name is not this class's z.
        Second.z = 1;
        other = null;
    }

    // An instance initializer block does not count.
    {
        x = 1;
    }

    Statics() {
        t = 1;
    }

    static void setU() {
        u = 1;
    }

    static void setV() {
        v = 1;
        setQ();
    }

    static void setQ() {
        q = 1;
    }

    // Static fields of member classes are never reported.
    static class Member {
        static int m;
    }
}

// A second top-level class of the file is checked as well.
class Second {
    static int z; // expect: "static" field 'z' not initialized by "static" initializer
}
