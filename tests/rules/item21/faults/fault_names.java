// options: localvariableregexp ^[a-z][A-Za-z0-9]*$
// Latin-1 text. Local names are checked whole and shown as written; two names beyond ASCII are two names.
class FaultNames21 {
    void m() {
        int a$Bad = 1; // expect: Name of local variable 'a$Bad' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        int été = 2; // expect: Name of local variable 'été' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        int à_b = 3; // expect: Name of local variable 'à_b' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    }
}
