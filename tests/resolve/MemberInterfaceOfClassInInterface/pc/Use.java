package pc;
public class Use {
    static int m(Node.b v) { return 1; }
    static int m(Object v) { return 2; }
    static int t() { return m(new Node.Item.X()); }
}
