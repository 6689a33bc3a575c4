// Another package's Compiler through a single-type import.
package a;

import p.Compiler;

class Other {
    int f(Compiler c) {
        return c.getOp(2);
    }

    Compiler make() {
        return new Compiler();
    }

    void fail() throws Compiler {
        throw new Compiler();
    }
}
