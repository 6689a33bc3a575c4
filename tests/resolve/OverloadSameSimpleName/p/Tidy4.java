package p;

public class Tidy4 {
    public int pprint(q.Node n) { return 1; }
    public int pprint(Object n) { return 2; }

    int f(Node x) {
        return pprint(x);  // binds: NamedFunctionDecl pprint @5 in=Tidy4
    }

    int g(q.Node x) {
        return pprint(x);  // binds: NamedFunctionDecl pprint @4 in=Tidy4
    }

    int h(Node x) {
        q.Node n = x; // expect: Illegal initialization type.
        return pprint(n);  // binds: NamedFunctionDecl pprint @4 in=Tidy4
    }
}
