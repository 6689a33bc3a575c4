// options: classvariableregexp ^s[A-Z][A-Za-z0-9]*$
// Static field names against "^s[A-Z][A-Za-z0-9]*$": static final fields, instance fields and interface
// fields are not checked.
public class StaticFieldNames {
    static int sGood;
    static int bad; // expect: Name of ("static" field 'bad' does not match user specified regular expression '^s[A-Z][A-Za-z0-9]*$'
    static final int CONSTANT = 1;
    int instance;
    private static int hidden; // expect: Name of ("static" field 'hidden' does not match user specified regular expression '^s[A-Z][A-Za-z0-9]*$'

    interface Iface {
        int IFACE = 1;
    }

    static class Nested {
        static int nested; // expect: Name of ("static" field 'nested' does not match user specified regular expression '^s[A-Z][A-Za-z0-9]*$'
    }
}
