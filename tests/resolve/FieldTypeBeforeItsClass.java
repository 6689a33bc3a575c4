// Members selected through a field whose class comes later in the file: the field's declared type is
// bound (in the field's own class) before the selection, so the selection finds the members of the
// field's type whichever class the pass reaches first.
class FtUse {
    boolean same(FtBase b) { return b != FtHolder.NONE; }
    int size() { return FtHolder.NONE.size(); }
    int chained() { return FtRoot.make().getRoot().selectDefault.getExpression().length(); }
    String viaThis() { return this.prm.text(); }
    private FtPar prm = new FtPar();
}

class FtHolder {
    static final FtSub NONE = new FtSub();
}

class FtBase {
}

class FtSub extends FtBase {
    int size() { return 0; }
}

class FtPar {
    String text() { return "p"; }
}

// The field is used in the constructor above its declaration, after the class is reached from FtUse.
class FtRoot {
    FtRoot() { selectDefault = new FtXPath(); }
    static FtRoot make() { return new FtRoot(); }
    FtRoot getRoot() { return this; }
    FtXPath selectDefault;
}

class FtXPath {
    String getExpression() { return "node()"; }
}
