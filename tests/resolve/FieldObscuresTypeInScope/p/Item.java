// A member type inherited from a super class (a class file too) gives way to a field of its name that a
// class around the use declares, further down.
package p;

public class Item {
    public class Node {
        public class b extends KeyLib {
            public void u() {
                Item.k(); // binds: NamedFunctionDecl k @17 in=Item
                int i = Item.s; // binds: FieldDecl s @18 in=Item
                KeyLib.Item.k(); // binds: NamedFunctionDecl k @8 in=Item
            }
        }
    }

    public Item Item;
    public static void k() { }
    public static int s = 1;
}
