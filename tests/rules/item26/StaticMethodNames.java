// options: classmethodregexp ^s[A-Z]
// Static method names against "^s[A-Z]": instance methods, constructors and initializer blocks are not
// checked.
public class StaticMethodNames {
    StaticMethodNames() {
    }

    static {
    }

    static void sGood() {
    }

    static void bad() { // expect: Name of "static" method 'bad()' does not match user specified regular expression '^s[A-Z]'
    }

    public static void main(String[] args) { // expect: Name of "static" method 'main()' does not match user specified regular expression '^s[A-Z]'
    }

    void instance() {
    }

    static class Nested {
        private static int helper() { // expect: Name of "static" method 'helper()' does not match user specified regular expression '^s[A-Z]'
            return 0;
        }
    }
}
