package pb;
// The member classes inherit a member class Item from their super classes; the class around them is named Item.
public class Item {
    static class b extends pc.Key {
        Class c = Item.class;                   // pc.Key$Item
        Class e = Item[].class;                 // pc.Key$Item
        Item d = new Item();                    // pc.Key$Item, its constructor
        int n = d.k() + ((Item) null).k();      // pc.Key$Item.k()
    }
    static class g extends ja.Key {
        Class c = Item.class;                   // ja.Key$Item
        Item d = new Item();                    // ja.Key$Item, its constructor
        int n = d.k();                          // ja.Key$Item.k()
    }
    Class own = Item.class;                     // pb.Item
}
