// A member interface may extend member interfaces of its class declared further down, and a member class
// may implement them: the names are bound in the enclosing class's scope.
class Sibling {
    interface First extends Second, Third {
        int first();
    }

    interface Second {
        int second();
    }

    interface Third extends Second {
    }

    static class Both implements First {
        public int first() { return second(); }
        public int second() { return 2; }
    }

    int use(First f) {
        return f.first() + f.second();
    }
}
