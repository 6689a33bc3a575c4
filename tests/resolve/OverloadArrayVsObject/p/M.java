package p;

// An array argument goes to the array overload: T[] converts to S[] when T converts to S (a class to an
// interface it implements, a class to a class two steps up), and S[] is more specific than Object.
public class M {
    static class E implements java.io.Serializable { }
    static class F { }
    static class A { }
    static class B extends A { }
    static class C extends B { }

    int p(Object[] v) { return 1; }
    int p(Object v) { return 2; }
    int q(A[] v) { return 1; }
    int q(Object v) { return 2; }

    int f1(String[] x) { return p(x); }  // binds: NamedFunctionDecl p @12 in=M
    int f2(E[] x) { return p(x); }  // binds: NamedFunctionDecl p @12 in=M
    int f3(F[] x) { return p(x); }  // binds: NamedFunctionDecl p @12 in=M
    int f4(C[] x) { return q(x); }  // binds: NamedFunctionDecl q @14 in=M
    int f5(B[] x) { return q(x); }  // binds: NamedFunctionDecl q @14 in=M
    int f6(int[] x) { return p(x); }  // binds: NamedFunctionDecl p @13 in=M
    int f7(int[][] x) { return p(x); }  // binds: NamedFunctionDecl p @12 in=M
    int f8(String[][] x) { return p(x); }  // binds: NamedFunctionDecl p @12 in=M
    int f9() { return p(null); }  // binds: NamedFunctionDecl p @12 in=M
    int f10(B x) { return q(x); }  // binds: NamedFunctionDecl q @15 in=M
    int f11(Object[] x) { return q(x); }  // binds: NamedFunctionDecl q @15 in=M
}
