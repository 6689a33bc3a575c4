package item5;

import java.util.AbstractList;

// Member classes, anonymous classes and the constants of a nested interface (its own members, not the
// class's; a class nested in it is checked on its own).
public class Nested extends Base {
    interface Constants {
        int pkg = 1;

        class Holder extends Base {
            int q; // expect: "protected" or "public" field 'q' hides a field in ancestor class Base
        }
    }

    // Mid's own field is private: only the field of Base counts.
    class Inner extends Mid {
        int own;
        int pkg; // expect: "protected" or "public" field 'pkg' hides a field in ancestor class Base
    }

    Object anonymous = new Base() {
        int q; // expect: "protected" or "public" field 'q' hides a field in ancestor class Base
    };

    // modCount is a protected field of a class read from a class file: never compared.
    abstract static class FromClassFile extends AbstractList {
        protected int modCount;
    }

    int unrelated;
}
