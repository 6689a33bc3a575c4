// The single-type import of the class file's member interface a.pa.Key comes before the source class Key of
// the unit's own package and before the class file a.Key imported on demand, whichever unit is parsed first.
package pa;

import a.pa.Key;
import a.*;

public class U {
    int f(Object o) {
        Key key = null;
        int n = key.m();
        return n + ((Key) o).m();
    }

    int g() {
        return Key.s;
    }
}
