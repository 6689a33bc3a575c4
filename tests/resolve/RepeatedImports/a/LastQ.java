// The same packages, q imported last.
package a;

import q.*;
import p.*;
import java.util.*;
import q.*;
import q.*;

class LastQ {
    int f(Same s) { return s.fromQ(); } // binds: FunctionDecl fromQ @5 in=Same
    Object h() { return new HashMap(); } // binds: constructor=ExplicitConstructorDecl HashMap
}
