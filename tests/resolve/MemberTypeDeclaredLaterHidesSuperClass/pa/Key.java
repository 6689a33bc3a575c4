// A member type declared further down hides, in the whole body, the super class of its name, also where a
// class of that name is imported on demand.
package pa;

import a.*;

public class Key extends Item {
    public void u() {
        int i = Item.s; // binds: FieldDecl s @13 in=Item
    }

    public class Item {
        public static final int s = 1;
    }
}
