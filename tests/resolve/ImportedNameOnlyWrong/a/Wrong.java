// java.lang.reflect.Type is not imported by the import of java.lang.reflect.Modifier.
package a;

import java.lang.reflect.Modifier;

class Wrong {
    boolean f(Type t) { // expect unlocated: Unable to resolve class or interface "Type" // expect: Unable to resolve class or interface "Type" // expect: Bad type for declaration
        return t == null && Modifier.isStatic(1); // expect: Illegal type in '==' expression.
    }
}
