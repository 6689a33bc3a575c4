class Base {
    String name() { return "base"; }
}

class Other {
    String name() { return "other"; }
}

class Outer extends Base {
    String first() { return super.name(); }

    class Inner extends Other {
        String inner() { return super.name(); }
    }

    String last() { return super.name(); }
}
