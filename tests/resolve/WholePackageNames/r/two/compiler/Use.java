// The package's own Parser by its simple name, the other one by its qualified name.
package r.two.compiler;

class Use {
    int f(Parser p) {
        return p.second();
    }

    int g(r.one.compiler.Parser p) {
        return p.first();
    }
}
