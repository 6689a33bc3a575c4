// A method named without a qualifier is looked for in the innermost class that has a method of that name,
// its own or inherited: an enclosing class's overload, even a more specific one, is no candidate.
class ImOuter {
    int add(String s) { return 1; }
    int put(String s) { return 1; }

    class Inner {
        int add(Object o) { return 2; }

        int use() { return add("x"); } // binds: NamedFunctionDecl add @8 in=Inner
        int other() { return put("x"); } // binds: NamedFunctionDecl put @5 in=ImOuter
    }

    class Sub extends ImBase {
        int use() { return add("x"); } // binds: NamedFunctionDecl add @26 in=ImBase
    }

    Object anonymous() {
        return new ImBase() {
            int use() { return add("y"); } // binds: NamedFunctionDecl add @26 in=ImBase
        };
    }
}

class ImBase {
    int add(Object o) { return 3; }
}
