// Class literals of types named through an on-demand import, fully qualified and of a nested class.
package a;

import p.*;

class Registry {
    Class[] known() {
        return new Class[] {Helper.class, SpecBase.class, p.Spec.class, Spec.Part.class, Helper[].class};
    }
}
