// In a member class's body, a member type that a class around it inherits comes before the types of the
// unit's package and of java.lang, as the leftmost name of an expression as in a declaration.
package pc;

public class Base extends pa.Sup {
    public class Item {
        int f() {
            String v = null;
            return String.k() + v.k(); // binds: NamedFunctionDecl k @6 in=String
        }

        public class In {
            int g() {
                return String.k(); // binds: NamedFunctionDecl k @6 in=String
            }
        }
    }
}
