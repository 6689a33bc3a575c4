package pc;

// In a class nested in Item, the name Item is Item's own field, declared further down, not the constant
// Item inherits from its interface: a class's own field hides an inherited one, and the classes around the
// use are searched from the inside out, each with its own and inherited fields.
public class Item implements pb.Key {
    public class Node {
        public class In {
            void u() {
                Item.k();  // binds: FieldDecl Item @15 in=Item
                Object o = Item;  // binds: FieldDecl Item @15 in=Item
            }
        }
    }
    public pc.Item Item;
    public void m() { }
    public static void k() { }
}
