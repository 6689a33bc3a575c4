// options: methodregexp ^[a-z][A-Za-z0-9]*$
// Instance method names against "^[a-z][A-Za-z0-9]*$": constructors, initializer blocks, static methods
// and interface methods are not checked; methods of anonymous and nested classes are.
public abstract class MethodNames {
    public MethodNames() {
    }

    static {
    }

    void goodName() {
    }

    void Bad_method() { // expect: Name of non-"static" method 'Bad_method' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    }

    abstract void Abstract_method(); // expect: Name of non-"static" method 'Abstract_method' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'

    static void Static_method() {
    }

    Runnable r = new Runnable() {
        public void run() {
        }

        void Anon_method() { // expect: Name of non-"static" method 'Anon_method' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        }
    };

    interface Iface {
        void Iface_method();
    }

    static class Nested {
        void Nested_method() { // expect: Name of non-"static" method 'Nested_method' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        }
    }
}
