package pb;

import pa.*;

// The name b in Item's body is the class pa.b that the on-demand import brings in: Item's super class ja.b
// is not in scope by its simple name (a super class is no member of its subclass).
public class Item extends ja.b {
    void u(Object o) {
        ((b) o).m();
        b v = null;
        v.m();
    }
}
