// options: methodparameterregexp ^[a-z]
// A class whose method a constructor of another file calls: its parameter is reported once, with its own class.
class Other {
    static void called(int Called_param) { // expect: Name of parameter 'Called_param' does not match user specified regular expression '^[a-z]'
    }
}
