// A single-type import of a source class comes before an on-demand import of a package with a class file of
// that name.
package a;

import java.util.*;
import p.List;

class Before {
    int f(List l) {
        return l.first();
    }

    List make() {
        return new List();
    }
}
