// Importing java.lang.reflect.Modifier makes Modifier visible, and not java.lang.reflect.Type, whose name
// falls into the same bucket of the package's dictionary: Type is p's.
package a;

import java.lang.reflect.Modifier;
import p.*;

class Use {
    int f(Type t) {
        return t.width() + (Modifier.isStatic(1) ? 1 : 0);
    }
}
