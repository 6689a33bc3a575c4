package p;

import java.io.Serializable;

// Calls javac refuses: no method invocation conversion from the argument's type, or several applicable
// methods of which none is more specific than every other.
class Refused extends Table {
    void narrowing(byte b, short s, char c, int i, long j, float f, double d, boolean z) {
        toB(s); // expect: Call to toB doesn't match available functions
        toB(c); // expect: Call to toB doesn't match available functions
        toB(i); // expect: Call to toB doesn't match available functions
        toB(1); // expect: Call to toB doesn't match available functions
        toS(c); // expect: Call to toS doesn't match available functions
        toS(i); // expect: Call to toS doesn't match available functions
        toC(b); // expect: Call to toC doesn't match available functions
        toC(s); // expect: Call to toC doesn't match available functions
        toC(1); // expect: Call to toC doesn't match available functions
        toJ(f); // expect: Call to toJ doesn't match available functions
        toF(d); // expect: Call to toF doesn't match available functions
        toD(z); // expect: Call to toD doesn't match available functions
        toZ(i); // expect: Call to toZ doesn't match available functions
        q(1); // expect: Call to q doesn't match available functions
    }

    void references(A a, Runnable r, J j, int[] ints, int[][] intGrid, Object[] objects, E[] es) {
        toA(r); // expect: Call to toA doesn't match available functions
        toA(ints); // expect: Call to toA doesn't match available functions
        toRunnable(a); // expect: Call to toRunnable doesn't match available functions
        toRunnable(ints); // expect: Call to toRunnable doesn't match available functions
        toObjects(ints); // expect: Call to toObjects doesn't match available functions
        toObjects(j); // expect: Call to toObjects doesn't match available functions
        toSerializables(new A[1]); // expect: Call to toSerializables doesn't match available functions
        toCloneables(objects); // expect: Call to toCloneables doesn't match available functions
        toAs(objects); // expect: Call to toAs doesn't match available functions
        toInts(new long[1]); // expect: Call to toInts doesn't match available functions
        toInts(intGrid); // expect: Call to toInts doesn't match available functions
        toSerializable(j); // expect: Call to toSerializable doesn't match available functions
        toCloneable(null, null); // expect: Call to toCloneable doesn't match available functions
    }

    int amb(A v) { return 1; }
    int amb(Runnable v) { return 2; }
    int arr(Cloneable v) { return 1; }
    int arr(Serializable v) { return 2; }
    int two(A v, Object o) { return 1; }
    int two(Object v, A o) { return 2; }

    void ambiguous(C c, int[] ints) {
        amb(c); // expect: Call to function amb is ambiguous.  Possible matches: \n\tint amb(A)\n\tint amb(Runnable)
        amb(null); // expect: Call to function amb is ambiguous.  Possible matches: \n\tint amb(A)\n\tint amb(Runnable)
        arr(ints); // expect: Call to function arr is ambiguous.  Possible matches: \n\tint arr(Cloneable)\n\tint arr(Serializable)
        arr(null); // expect: Call to function arr is ambiguous.  Possible matches: \n\tint arr(Cloneable)\n\tint arr(Serializable)
        two(c, c); // expect: Call to function two is ambiguous.  Possible matches: \n\tint two(A, Object)\n\tint two(Object, A)
    }
}
