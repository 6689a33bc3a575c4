// A member type that a class inherits (through a source super class and class files) comes before a member
// type of the same name of the class around it: in C, b is ja.A.b, which C inherits through S and ja.L,
// not N.b.
package pa;

public class U {
    static class N extends ja.M {
        static class b { }

        static class C extends S {
            int g() {
                return b.f.length(); // binds: FieldDecl f @5 in=b
            }
        }
    }
}
