package a;

public class Key3 extends Item {
    int v() { return new b().m(); } // binds: NamedFunctionDecl m @9 in=b
}
