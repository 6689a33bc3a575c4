// Names in the body of a member interface are looked up in the interface first, then in the class around
// it: its own member types (a sibling declared before the name, whatever the interface declares before)
// and those it inherits come before the class's names and before the package ifa.
package ifp;

public class K extends ifa.S.b {
    public interface I extends ifa.J {
        interface c {
            int k();
        }

        interface b {
            int s();
        }

        b x = null;
        ifa y = null;
        int i = x.s() + y.m(); // binds: NamedFunctionDecl s @13 in=K // binds: NamedFunctionDecl m @6
    }
}
