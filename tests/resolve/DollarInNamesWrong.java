// A field used wrongly in a method whose parameter ends in "$" and the field's name still warns.
class DwParser {
    int depth() { return 0; }
}

class DwActions {
    private final DwParser parser;

    DwActions(DwParser parser) { this.parser = parser; }

    int act(java.util.Stack CUP$DwParser$parser) {
        return parser.size(); // expect: Unable to resolve function size // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    }
}
