// A field that the class inherits from a super class parsed later obscures a type of its package named like
// it, also where the parser meets the name again (the unit is parsed twice: its member class Item hides the
// imported ja.Item) after a type name has brought the source of pa.Node in.
package pa;

import ja.Item;

public class Base extends pc.Base.Key {
    public static Item f = null;

    public static class Item { }

    public void t(Object o) {
        Object v = Node; // binds: FieldDecl Node @5 in=Key
    }

    void u(pa.Node n) { }
}
