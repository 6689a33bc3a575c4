package p;

import java.util.Map;

// Constants.FEATURE is Constants's field, also where the class using it declares a field of that name,
// and also as the receiver of a call.
public class Scanner {
    protected static final String FEATURE = Constants.PREFIX + Constants.FEATURE; // binds: FieldDecl FEATURE @5 in=Constants
    protected static final Scanner SELF = null;
    protected Object Entry;

    boolean f(String id) {
        boolean sameLength = id.length() == Constants.FEATURE.length(); // binds: FieldDecl FEATURE @5 in=Constants
        return sameLength && id.endsWith(Constants.FEATURE); // binds: FieldDecl FEATURE @5 in=Constants
    }

    int g() {
        return Constants.SELF.size(); // binds: FieldDecl SELF @6 in=Constants // binds: NamedFunctionDecl size @7 in=Constants
    }

    // In a type name a qualified name never names a field, whatever field of that name is in scope.
    Object h(Object o) {
        return ((Map.Entry) o).getKey(); // binds: CastExpr : class:Map.class:Entry
    }
}
