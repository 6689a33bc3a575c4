// An interface whose member class is named like the package a.
package pc;

import a.*;

public interface Node {
    int s = 1;

    class a {
        public static pa a;
        public static int s = 2;
    }
}
