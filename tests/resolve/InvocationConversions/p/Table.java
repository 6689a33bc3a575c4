package p;

import java.io.Serializable;

// Method invocation conversion, one call a line: the argument's type converts to the parameter's type by
// identity, widening primitive or widening reference conversion, and of several applicable methods the one
// whose parameter types convert to those of every other is chosen.
class Table {
    static class A { }
    static class B extends A implements Runnable { public void run() { } }
    static class C extends B { }
    static class E implements Serializable { }
    interface I { }
    interface J extends I { }
    static class K implements J { }

    int toB(byte v) { return 1; }
    int toS(short v) { return 1; }
    int toC(char v) { return 1; }
    int toI(int v) { return 1; }
    int toJ(long v) { return 1; }
    int toF(float v) { return 1; }
    int toD(double v) { return 1; }
    int toZ(boolean v) { return 1; }

    void primitives(byte b, short s, char c, int i, long j, float f, double d, boolean z) {
        toB(b);  // binds: NamedFunctionDecl toB @17 in=Table
        toS(b);  // binds: NamedFunctionDecl toS @18 in=Table
        toS(s);  // binds: NamedFunctionDecl toS @18 in=Table
        toC(c);  // binds: NamedFunctionDecl toC @19 in=Table
        toI(b);  // binds: NamedFunctionDecl toI @20 in=Table
        toI(s);  // binds: NamedFunctionDecl toI @20 in=Table
        toI(c);  // binds: NamedFunctionDecl toI @20 in=Table
        toI(i);  // binds: NamedFunctionDecl toI @20 in=Table
        toI('x');  // binds: NamedFunctionDecl toI @20 in=Table
        toJ(b);  // binds: NamedFunctionDecl toJ @21 in=Table
        toJ(s);  // binds: NamedFunctionDecl toJ @21 in=Table
        toJ(c);  // binds: NamedFunctionDecl toJ @21 in=Table
        toJ(i);  // binds: NamedFunctionDecl toJ @21 in=Table
        toJ(j);  // binds: NamedFunctionDecl toJ @21 in=Table
        toF(b);  // binds: NamedFunctionDecl toF @22 in=Table
        toF(s);  // binds: NamedFunctionDecl toF @22 in=Table
        toF(c);  // binds: NamedFunctionDecl toF @22 in=Table
        toF(i);  // binds: NamedFunctionDecl toF @22 in=Table
        toF(j);  // binds: NamedFunctionDecl toF @22 in=Table
        toF(f);  // binds: NamedFunctionDecl toF @22 in=Table
        toD(b);  // binds: NamedFunctionDecl toD @23 in=Table
        toD(s);  // binds: NamedFunctionDecl toD @23 in=Table
        toD(c);  // binds: NamedFunctionDecl toD @23 in=Table
        toD(i);  // binds: NamedFunctionDecl toD @23 in=Table
        toD(j);  // binds: NamedFunctionDecl toD @23 in=Table
        toD(f);  // binds: NamedFunctionDecl toD @23 in=Table
        toD(d);  // binds: NamedFunctionDecl toD @23 in=Table
        toZ(z);  // binds: NamedFunctionDecl toZ @24 in=Table
    }

    int toObject(Object v) { return 1; }
    int toCloneable(Cloneable v) { return 1; }
    int toSerializable(Serializable v) { return 1; }
    int toA(A v) { return 1; }
    int toRunnable(Runnable v) { return 1; }
    int toI(I v) { return 1; }
    int toObjects(Object[] v) { return 1; }
    int toSerializables(Serializable[] v) { return 1; }
    int toCloneables(Cloneable[] v) { return 1; }
    int toAs(A[] v) { return 1; }
    int toInts(int[] v) { return 1; }

    void references(C c, J j, K k, int[] ints, int[][] intGrid, String[] texts, E[] es, C[] cs) {
        toObject(c);  // binds: NamedFunctionDecl toObject @57 in=Table
        toObject(j);  // binds: NamedFunctionDecl toObject @57 in=Table
        toObject(ints);  // binds: NamedFunctionDecl toObject @57 in=Table
        toObject(texts);  // binds: NamedFunctionDecl toObject @57 in=Table
        toObject(null);  // binds: NamedFunctionDecl toObject @57 in=Table
        toCloneable(ints);  // binds: NamedFunctionDecl toCloneable @58 in=Table
        toCloneable(texts);  // binds: NamedFunctionDecl toCloneable @58 in=Table
        toSerializable(ints);  // binds: NamedFunctionDecl toSerializable @59 in=Table
        toSerializable("text");  // binds: NamedFunctionDecl toSerializable @59 in=Table
        toSerializable(es[0]);  // binds: NamedFunctionDecl toSerializable @59 in=Table
        toA(c);  // binds: NamedFunctionDecl toA @60 in=Table
        toA(null);  // binds: NamedFunctionDecl toA @60 in=Table
        toRunnable(c);  // binds: NamedFunctionDecl toRunnable @61 in=Table
        toI(k);  // binds: NamedFunctionDecl toI @62 in=Table
        toI(j);  // binds: NamedFunctionDecl toI @62 in=Table
        toObjects(texts);  // binds: NamedFunctionDecl toObjects @63 in=Table
        toObjects(intGrid);  // binds: NamedFunctionDecl toObjects @63 in=Table
        toObjects(cs);  // binds: NamedFunctionDecl toObjects @63 in=Table
        toObjects(null);  // binds: NamedFunctionDecl toObjects @63 in=Table
        toSerializables(es);  // binds: NamedFunctionDecl toSerializables @64 in=Table
        toSerializables(texts);  // binds: NamedFunctionDecl toSerializables @64 in=Table
        toSerializables(intGrid);  // binds: NamedFunctionDecl toSerializables @64 in=Table
        toCloneables(intGrid);  // binds: NamedFunctionDecl toCloneables @65 in=Table
        toAs(cs);  // binds: NamedFunctionDecl toAs @66 in=Table
        toInts(ints);  // binds: NamedFunctionDecl toInts @67 in=Table
        toInts(null);  // binds: NamedFunctionDecl toInts @67 in=Table
    }

    int m(int v) { return 1; }
    int m(long v) { return 2; }
    int n(long v) { return 1; }
    int n(float v) { return 2; }
    int n(double v) { return 3; }
    int o(char v) { return 1; }
    int o(int v) { return 2; }
    int q(short v) { return 1; }
    int q(char v) { return 2; }

    void mostSpecificPrimitives(byte b, short s, char c, int i, long j, float f) {
        m(b);  // binds: NamedFunctionDecl m @98 in=Table
        m(c);  // binds: NamedFunctionDecl m @98 in=Table
        m(i);  // binds: NamedFunctionDecl m @98 in=Table
        m(j);  // binds: NamedFunctionDecl m @99 in=Table
        n(i);  // binds: NamedFunctionDecl n @100 in=Table
        n(j);  // binds: NamedFunctionDecl n @100 in=Table
        n(f);  // binds: NamedFunctionDecl n @101 in=Table
        o(b);  // binds: NamedFunctionDecl o @104 in=Table
        o(c);  // binds: NamedFunctionDecl o @103 in=Table
        o(s);  // binds: NamedFunctionDecl o @104 in=Table
        q(b);  // binds: NamedFunctionDecl q @105 in=Table
        q(c);  // binds: NamedFunctionDecl q @106 in=Table
    }

    int r(Object v) { return 1; }
    int r(A v) { return 2; }
    int r(B v) { return 3; }
    int t(Object v) { return 1; }
    int t(Object[] v) { return 2; }
    int t(Cloneable v) { return 3; }
    int u(Object v) { return 1; }
    int u(Serializable v) { return 2; }
    int w(I v) { return 1; }
    int w(J v) { return 2; }
    int x(Object[] v) { return 1; }
    int x(Serializable[] v) { return 2; }
    int y(A v, Object o) { return 1; }
    int y(B v, String o) { return 2; }

    void mostSpecificReferences(A a, C c, J j, K k, int[] ints, Object[] objects, E[] es) {
        r(c);  // binds: NamedFunctionDecl r @125 in=Table
        r(a);  // binds: NamedFunctionDecl r @124 in=Table
        r(null);  // binds: NamedFunctionDecl r @125 in=Table
        r("text");  // binds: NamedFunctionDecl r @123 in=Table
        t(objects);  // binds: NamedFunctionDecl t @127 in=Table
        t(ints);  // binds: NamedFunctionDecl t @128 in=Table
        t(this);  // binds: NamedFunctionDecl t @126 in=Table
        u(ints);  // binds: NamedFunctionDecl u @130 in=Table
        u(es);  // binds: NamedFunctionDecl u @130 in=Table
        u(c);  // binds: NamedFunctionDecl u @129 in=Table
        w(k);  // binds: NamedFunctionDecl w @132 in=Table
        w(j);  // binds: NamedFunctionDecl w @132 in=Table
        x(es);  // binds: NamedFunctionDecl x @134 in=Table
        x(objects);  // binds: NamedFunctionDecl x @133 in=Table
        y(c, "text");  // binds: NamedFunctionDecl y @136 in=Table
        y(c, c);  // binds: NamedFunctionDecl y @135 in=Table
    }
}

// An inherited method with the narrower parameter is chosen over the subclass's wider one.
class Wider extends Table {
    int narrow(String v) { return 1; }
}

class Widest extends Wider {
    int narrow(Object v) { return 2; }

    void call() {
        narrow("text");  // binds: NamedFunctionDecl narrow @160 in=Wider
        narrow(this);  // binds: NamedFunctionDecl narrow @164 in=Widest
    }
}
