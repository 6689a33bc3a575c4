// The super class's constructors bear its name but are no members: past them, the constant Base that the
// super class inherits from ja.A is the variable the name means, before the class Base of the unit's
// package, whichever unit names pc.Base first (pa/Q.java does); in a class around a member class, after it.
package pc;

public class S extends ja.Base {
    public void u() {
        Object v = Base; // binds: FieldDecl Base @4 in=A
    }
}

class Outer {
    Object Base = "outer";

    class N extends ja.Base {
        Object w() {
            return Base; // binds: FieldDecl Base @4 in=A
        }
    }

    class M extends ja.Base {
        Object w() {
            return Base; // binds: FieldDecl Base @26 in=M
        }

        Object Base = "m";
    }
}
