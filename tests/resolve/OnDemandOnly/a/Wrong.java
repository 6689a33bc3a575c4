// Without the single-type import, List is java.util's.
package a;

import java.util.*;

class Wrong {
    int f(List l) {
        return l.first(); // expect: Unable to resolve function first // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
    }
}
