package pc;
// Classes that inherit the member class Item of pa.Node inside a class named Item, where a class or interface
// around them, or the method around an anonymous or local class, declares a variable named Item: a variable
// is never a type, and the member class inherited comes before the classes around.
public class Item {
    public Item() { }
    public int m() { return 0; }
    public static int k() { return 0; }
    static class C {
        static Object Item = null;
        static class Key extends pa.Node {
            void t(Object o) {
                new Item().m();                         // javac: pa.Node$Item.m() // binds: NamedFunctionDecl m @5 in=Item : char
                Item v = null;                          // javac: pa.Node$Item
                v.m();                                  // javac: pa.Node$Item.m() // binds: NamedFunctionDecl m @5 in=Item : char
                ((Item) o).m();                         // javac: pa.Node$Item.m() // binds: NamedFunctionDecl m @5 in=Item : char
                Class c = Item.class;                   // javac: pa.Node$Item
                Item[] a = new Item[1];                 // javac: pa.Node$Item
                a[0].m();                               // javac: pa.Node$Item.m() // binds: NamedFunctionDecl m @5 in=Item : char
            }
        }
        void q(final Object Item, Object o) {
            new pa.Node() {
                void t(Object o) {
                    new Item().m();                     // javac: pa.Node$Item.m() // binds: NamedFunctionDecl m @5 in=Item : char
                }
            };
            class L extends pa.Node {
                void t() {
                    Item v = new Item();                // javac: pa.Node$Item
                    v.m();                              // javac: pa.Node$Item.m() // binds: NamedFunctionDecl m @5 in=Item : char
                }
            }
        }
    }
    interface I {
        Object Item = null;
        class In extends pa.Node {
            void t(Object o) {
                new Item().m();                         // javac: pa.Node$Item.m() // binds: NamedFunctionDecl m @5 in=Item : char
                ((Item) o).m();                         // javac: pa.Node$Item.m() // binds: NamedFunctionDecl m @5 in=Item : char
            }
        }
    }
    Item own = new Item();                              // javac: pc.Item
}
