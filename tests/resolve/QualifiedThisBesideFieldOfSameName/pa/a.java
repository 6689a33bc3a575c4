package pa;

// Before .this only a class name may stand: a.this is the enclosing instance of the class a, also
// where the inner class has a field a.
public class a {
    int f = 1;

    public int m() { return 1; }

    public class In {
        public Object a = null;
        int f = 2;

        public int m() { return 2; }

        int g() {
            int n = a.this.m(); // binds: NamedFunctionDecl m @8 in=a
            return n + a.this.f; // binds: FieldDecl f @6 in=a
        }
    }
}
