package a;
import pa.Item;
import a.Key.String.*;
// String inherits the member class Item of pa.Key through its super class; the unit imports pa.Item by its
// name. Inside String, Item is the inherited member class, in the headers of String's member types too, also
// where In's body reaches those member types (through the on-demand import) before String's own header is
// bound.
public interface Key {
    public class In {
        void u() {
            b x = null;
            x.k();                                  // javac: pa.Key$Item.k() // binds: NamedFunctionDecl k @5 in=Item
            c y = null;
            y.k();                                  // javac: pa.Key$Item$I.k() // binds: NamedFunctionDecl k @6 in=I
        }
    }
    public class String extends a.Item.Node.In {
        public static Item f;                       // javac: pa.Key$Item
        public Key a;
        void u() {
            f.k();                                  // javac: pa.Key$Item.k() // binds: NamedFunctionDecl k @5 in=Item
        }
        public static class b extends Item { }      // javac: pa.Key$Item
        public interface c extends Item.I { }       // javac: pa.Key$Item$I
        public interface Node extends pa.Item.String { }
    }
    Item g = null;                                  // javac: pa.Item
}
