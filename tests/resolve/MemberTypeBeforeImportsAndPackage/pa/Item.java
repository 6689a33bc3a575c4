package pa;

// An interface's constant typed by its member class pa declared further down, and a class in the
// interface whose field is typed by the interface's member class String: the member types of the
// interface and of the types around it come before the package's class pa and before java.lang.String.
public interface Item {
    pa a = null;

    class pa {
        public static int k() { return 1; }

        public static String t;

        int u() {
            int i = a.k(); // binds: NamedFunctionDecl k @10 in=pa
            return i + t.s; // binds: FieldDecl s @21 in=String
        }
    }

    class String {
        public static final int s = 2;
    }
}
