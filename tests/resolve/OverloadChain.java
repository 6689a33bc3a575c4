// Overloads along chains deeper than a short derivation walk, with more candidates than a call weighs
// afresh each time: the most specific one along the chain, repeated calls with the same argument types,
// an ambiguous call reported at every occurrence, and interface-typed arguments and parameters.
interface Shaped { }
interface Rounded extends Shaped { }
class T0 { }
class T1 extends T0 { }
class T2 extends T1 { }
class T3 extends T2 { }
class T4 extends T3 { }
class T5 extends T4 { }
class T6 extends T5 { }
class T7 extends T6 { }
class T8 extends T7 { }
class T9 extends T8 { }
class T10 extends T9 { }
class T11 extends T10 { }
class T12 extends T11 { }
class T13 extends T12 { }
class T14 extends T13 { }
class T15 extends T14 { }
class T16 extends T15 { }
class T17 extends T16 { }
class T18 extends T17 { }
class T19 extends T18 { }
class T20 extends T19 { }
class T21 extends T20 { }
class T22 extends T21 { }
class T23 extends T22 { }
class T24 extends T23 { }
class T25 extends T24 { }
class T26 extends T25 { }
class T27 extends T26 { }
class T28 extends T27 { }
class T29 extends T28 { }
class T30 extends T29 implements Rounded { }
class T31 extends T30 { }
class T32 extends T31 { }
class T33 extends T32 { }
class T34 extends T33 { }
class T35 extends T34 { }
class T36 extends T35 { }
class T37 extends T36 { }
class T38 extends T37 { }
class T39 extends T38 { }
class Base {
    void m(T0 x) { }
    void m(T5 x) { }
    void m(T10 x) { }
    void m(T15 x) { }
    void m(T20 x) { }
    void m(T25 x) { }
    void m(T30 x) { }
    void m(T35 x) { }
}
class OverloadChain extends Base {
    void a(T39 x, T0 y) { }
    void a(T0 x, T39 y) { }
    void a(T10 x, T10 y) { }
    void a(T15 x, T15 y) { }
    void a(T20 x, T20 y) { }
    void a(T25 x, T25 y) { }
    void a(T30 x, T30 y) { }
    void a(T35 x, T35 y) { }
    void k(Shaped s) { }
    void k(T0 x) { }
    void k(T5 x) { }
    void k(T10 x) { }
    void k(T15 x) { }
    void k(T20 x) { }
    void k(T25 x) { }
    void k(T30 x) { }
    void k(T36 x) { }

    void calls(T39 deepest, T20 middle, T4 shallow, Shaped shaped, Rounded rounded, T31 belowShape) {
        m(deepest);  // binds: NamedFunctionDecl m @54 in=Base
        m(deepest);  // binds: NamedFunctionDecl m @54 in=Base
        m(middle);  // binds: NamedFunctionDecl m @51 in=Base
        m(shallow);  // binds: NamedFunctionDecl m @47 in=Base
        m(deepest);  // binds: NamedFunctionDecl m @54 in=Base
        a(deepest, deepest); // expect: Call to function a is ambiguous.  Possible matches: \n\tvoid a(T39, T0)\n\tvoid a(T0, T39)\n\tvoid a(T10, T10)\n\tvoid a(T15, T15)\n\tvoid a(T20, T20)\n\tvoid a(T25, T25)\n\tvoid a(T30, T30)\n\tvoid a(T35, T35)
        a(deepest, deepest); // expect: Call to function a is ambiguous.  Possible matches: \n\tvoid a(T39, T0)\n\tvoid a(T0, T39)\n\tvoid a(T10, T10)\n\tvoid a(T15, T15)\n\tvoid a(T20, T20)\n\tvoid a(T25, T25)\n\tvoid a(T30, T30)\n\tvoid a(T35, T35)
        k(shaped);  // binds: NamedFunctionDecl k @65 in=OverloadChain
        k(rounded);  // binds: NamedFunctionDecl k @65 in=OverloadChain
        k(belowShape);  // binds: NamedFunctionDecl k @72 in=OverloadChain
        k(deepest);  // binds: NamedFunctionDecl k @73 in=OverloadChain
        k(shaped);  // binds: NamedFunctionDecl k @65 in=OverloadChain
    }
}
