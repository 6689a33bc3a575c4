// Imports repeated: a package or class imported again adds nothing, and of two packages that offer a name,
// the one imported last is asked first, its repeats counted.
package a;

import p.*;
import q.*;
import java.util.*;
import p.*;
import java.util.*;
import java.util.List;
import java.util.List;

class LastP {
    int f(Same s) { return s.fromP(); } // binds: FunctionDecl fromP @5 in=Same
    int g(List l) { return l.size(); } // binds: NamedFunctionDecl size @-1 : int
    Object h() { return new ArrayList(); } // binds: constructor=ExplicitConstructorDecl ArrayList
}
