// The same imports, the on-demand one written last.
package a;

import p.List;
import java.util.*;

class After {
    int f(List l) {
        return l.first() + new ArrayList().size();
    }
}
