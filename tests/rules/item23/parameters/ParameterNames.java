// options: methodparameterregexp ^[a-z]
// Parameter names against "^[a-z]" (a small first letter): method and constructor parameters, catch
// parameters of constructors and initializer blocks, parameters of methods of nested interfaces and of
// anonymous classes. A source method called from a constructor is not checked for the calling class.
public class ParameterNames {
    ParameterNames(int Ctor_param) { // expect: Name of parameter 'Ctor_param' does not match user specified regular expression '^[a-z]'
        try {
            helper(1);
        } catch (RuntimeException Caught_in_ctor) { // expect: Name of parameter 'Caught_in_ctor' does not match user specified regular expression '^[a-z]'
        }
        Other.called(2);
        String.valueOf(3);
    }

    {
        try {
            helper(0);
        } catch (Error Caught_in_block) { // expect: Name of parameter 'Caught_in_block' does not match user specified regular expression '^[a-z]'
        }
    }

    void method(int value, int Value) { // expect: Name of parameter 'Value' does not match user specified regular expression '^[a-z]'
        try {
            helper(2);
        } catch (RuntimeException Caught_in_method) {
        }
    }

    static void helper(int X) { // expect: Name of parameter 'X' does not match user specified regular expression '^[a-z]'
    }

    interface Nested {
        void m(int Nested_iface_param); // expect: Name of parameter 'Nested_iface_param' does not match user specified regular expression '^[a-z]'
    }

    Runnable r = new Runnable() {
        public void run() {
        }

        void with(int Anon_param) { // expect: Name of parameter 'Anon_param' does not match user specified regular expression '^[a-z]'
        }
    };
}

interface TopLevel {
    void m(int Top_iface_param);
}
