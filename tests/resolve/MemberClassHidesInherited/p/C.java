package p;

public class C extends B {
    int f() {
        It i = new It(); // binds: ExplicitConstructorDecl It @6 in=It
        return i.next(); // binds: NamedFunctionDecl next @7 in=It
    }

    int g(Entry e) {
        return e.key(); // binds: NamedFunctionDecl key @11 in=Entry
    }

    // In a class nested in C the inherited member class is found through C as well.
    class Nested {
        int h() { return new It().next(); } // binds: NamedFunctionDecl next @7 in=It
    }
}
