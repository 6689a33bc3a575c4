// Where only a type may stand (a creation, a declaration, a cast) K.Node and pa.J.Node are the member
// classes; K.Node as an expression is the field.
package pb;

import pa.K;

class V {
    K.Node x;
    pa.J.Node y;

    int g(Object o) {
        int n = new K.Node().m(); // binds: NamedFunctionDecl m @9 in=Node
        n += new pa.K.Node().m(); // binds: NamedFunctionDecl m @9 in=Node
        n += x.m(); // binds: NamedFunctionDecl m @9 in=Node
        n += ((K.Node) o).m(); // binds: NamedFunctionDecl m @9 in=Node
        n += new pa.J.Node().m(); // binds: NamedFunctionDecl m @9 in=Node
        n += y.m(); // binds: NamedFunctionDecl m @9 in=Node
        n += K.Node; // binds: FieldDecl Node @5 in=K
        return n + pa.J.Node; // binds: FieldDecl Node @5 in=J
    }
}
