// In an expression a field named like a type is the field: using it as the type still warns.
class FwType {
    public static final FwType String = new FwType();
}

class FwStringType extends FwType {
    int size() { return String.length(); } // expect: Unable to resolve function length // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    String text() { String s = String; return s; } // expect: Illegal initialization type.
}
