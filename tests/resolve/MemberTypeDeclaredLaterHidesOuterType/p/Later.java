// A member type declared further down hides, in the whole body, the super class of its name and a type
// that an on-demand import brings in; a member interface is named for its constant as a class is.
package p;

import r.*;

public class Later extends Base {
    int u() {
        int i = Base.s; // binds: FieldDecl s @18 in=Base
        return i + Lib.s; // binds: FieldDecl s @22 in=Later
    }

    static class In {
        int w() { return Lib.s; } // binds: FieldDecl s @22 in=Later
    }

    public static class Base {
        public static final int s = 1;
    }

    public interface Lib {
        int s = 4;
    }
}
