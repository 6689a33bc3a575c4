// Wrong selections through fields whose class comes later in the file still warn.
class FwUse {
    boolean same(FwOther o) { return o != FwHolder.NONE; } // expect: Illegal type in '!=' expression.
    int size() { return FwHolder.NONE.missing(); } // expect: Unable to resolve function missing // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    String viaThis() { return this.prm.absent; } // expect: Unable to resolve field absent
    private FwPar prm = new FwPar();
}

class FwHolder {
    static final FwSub NONE = new FwSub();
}

class FwOther {
}

class FwSub {
    int size() { return 0; }
}

class FwPar {
    String text() { return "p"; }
}
