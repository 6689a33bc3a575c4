package pb;
// pa extends the class file ja.Item; its own package has a class Item found through the class path. The
// simple name Item in pa is pb.Item: a super class's own name is no member of pa.
public class pa extends ja.Item {
    public Item a;              // javac: pb.Item
    void u() {
        int i = a.s;            // javac: pb.Item.s
        a.m();                  // javac: pb.Item.m()
        new Item().m();         // javac: pb.Item.<init>(), pb.Item.m()
        Item b = (Item) a;      // javac: pb.Item
        int j = Item.s;         // javac: pb.Item.s
    }
}
