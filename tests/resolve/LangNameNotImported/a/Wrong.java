// Without an import of p.Compiler, Compiler is java.lang.Compiler, which has no getOp.
package a;

class Wrong {
    int f(Compiler c) {
        return c.getOp(1); // expect: Unable to resolve function getOp // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    }
}
