package p;
// The super class gives Outer's Key; B gives both Outer's and X's, an ambiguous answer that yields to it.
public class K extends KS implements B {
    int f(K.Key v) { return v.m(); } // binds: NamedFunctionDecl m @3 in=Key
    int g() { return new Key().m(); } // binds: NamedFunctionDecl m @3 in=Key
}
