package p;

// p.Node is neither org.w3c.dom.Node nor q.Node: types are told apart by their qualified names.
public class Tidy {
    public int pprint(org.w3c.dom.Document d) { return 0; }
    public int pprint(org.w3c.dom.Node n) { return 1; }
    private int pprint(Node n) { return 2; }

    int f(Node x) {
        return pprint(x);  // binds: NamedFunctionDecl pprint @7 in=Tidy
    }

    int g(org.w3c.dom.Element x) {
        return pprint(x);  // binds: NamedFunctionDecl pprint @6 in=Tidy
    }

    int h(org.w3c.dom.Document x) {
        return pprint(x);  // binds: NamedFunctionDecl pprint @5 in=Tidy
    }
}
