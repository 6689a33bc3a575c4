package pb;

import ja.K.Node;
import ja.Outer;

// Outer.Node of a class-file class Outer is its member class Outer$Node, never the top-level class Node of
// Outer's package, nor the class Node that a single-type import brings in.
class a {
    Thread t(Object o) {
        Outer.Node v = null;
        v.m(); // binds: NamedFunctionDecl m @5 in=Node
        ja.Outer.Node w = new Outer.Node();
        w.m(); // binds: NamedFunctionDecl m @5 in=Node
        ((Outer.Node) o).m(); // binds: NamedFunctionDecl m @5 in=Node
        return new Outer.Node().m(); // binds: NamedFunctionDecl m @5 in=Node
    }
}
