package p;

public class U extends O.Named.C {
    int z() {
        return m(); // binds: NamedFunctionDecl m @5 in=C
    }
}
