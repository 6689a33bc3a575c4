// A "$" in a source identifier is a letter like any other: the parameter CUP$DnParser$parser of a
// generated parser is not named parser, so the field parser keeps its own type in methods (and anonymous
// classes in methods) that have such a parameter.
class DnParser {
    int depth() { return 0; }
}

class DnActions {
    private final DnParser parser;

    DnActions(DnParser parser) { this.parser = parser; }

    int act(int CUP$DnParser$act, java.util.Stack CUP$DnParser$parser) {
        return parser.depth() + CUP$DnParser$parser.size() + CUP$DnParser$act; // binds: NamedFunctionDecl depth @5 in=DnParser
    }

    Object later(final String dn$parser) {
        return new Object() {
            public String toString() { return parser.depth() + dn$parser; } // binds: FieldDecl parser @9 in=DnActions
        };
    }
}
