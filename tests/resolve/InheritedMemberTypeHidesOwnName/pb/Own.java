package pb;

import pa.*;

// The class's own name comes before a type of that name that an on-demand import brings in, also where
// the super class is parsed later.
public class Own extends Later {
    static final int s = 4;

    int u() {
        return Own.s; // binds: FieldDecl s @8 in=Own
    }
}
