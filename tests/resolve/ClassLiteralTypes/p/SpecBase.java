// Class literals of a type of the own package: one the class implements (a name the parser reads as a
// member of a supertype), one it does not, a nested one and an array of one.
package p;

public class SpecBase implements Spec {
    static final Class LOG = Spec.class;
    static final Class[] OTHERS = {Helper.class, Spec.Part.class, Spec[].class, p.Helper.class};

    public int match() {
        return LOG == Helper.class ? 1 : 0;
    }
}
