// options: methodparameterregexp ^[a-z]
// Latin-1 text. Parameter names are checked whole (b$Bad conforms, X$good does not) and shown as written.
class FaultNames23 {
    void m(int b$Bad, int X$good, int Été, int Àb) { // expect: Name of parameter 'X$good' does not match user specified regular expression '^[a-z]' // expect: Name of parameter 'Été' does not match user specified regular expression '^[a-z]' // expect: Name of parameter 'Àb' does not match user specified regular expression '^[a-z]'
    }
}
