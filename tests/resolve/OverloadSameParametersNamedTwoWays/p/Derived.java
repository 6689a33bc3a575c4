package p;

import java.io.PrintStream;
import java.util.Vector;

public class Derived extends Base {
    void fixup(Vector vars, int size) {
        super.fixup(vars, size);  // binds: NamedFunctionDecl fixup @6 in=Base
    }

    void print(PrintStream out) { }

    void use(Vector vars, PrintStream out) {
        fixup(vars, 1);  // binds: NamedFunctionDecl fixup @7 in=Derived
        print(out);  // binds: NamedFunctionDecl print @11 in=Derived
    }
}

class Further extends Derived {
    void call(Vector vars, PrintStream out) {
        fixup(vars, 2);  // binds: NamedFunctionDecl fixup @7 in=Derived
        print(out);  // binds: NamedFunctionDecl print @11 in=Derived
    }
}
