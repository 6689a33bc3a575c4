package p;

// A class whose name holds "$" ("$" is a Java letter; parser generators make such names) keeps its whole
// name.
public class Parser {
    Object make() { return new CUP$Parser$actions(this); } // binds: NewExpr : CUP$Parser$actions constructor=ExplicitConstructorDecl CUP$Parser$actions @11 in=CUP$Parser$actions
    int run(CUP$Parser$actions a) { return a.do_action(1); } // binds: NamedFunctionDecl do_action @12 in=CUP$Parser$actions
}

class CUP$Parser$actions {
    CUP$Parser$actions(Parser p) { }
    int do_action(int n) { return n; }
}
