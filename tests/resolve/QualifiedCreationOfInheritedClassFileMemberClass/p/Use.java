// s.new Inner() names a member class of s's type, its own or inherited: Sub inherits Inner from LibOuter, so
// neither the class Inner of the unit's package nor the member class Inner that Mine inherits from Other
// (the one a plain new Inner() there means) is meant.
package p;

class Use {
    int f(Sub s) {
        return s.new Inner().li(); // binds: NamedFunctionDecl li @5 in=Inner
    }

    static class Mine extends lib.Other {
        int g(Sub s) {
            return s.new Inner().li(); // binds: NamedFunctionDecl li @5 in=Inner
        }

        String h() {
            return new Inner().oi(); // binds: NamedFunctionDecl oi @5 in=Inner
        }
    }
}
