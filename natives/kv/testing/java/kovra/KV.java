// The test-input API of test code run by the symbolic machine. The native "assert" of the machine's
// class cannot be declared in Java source since assert became a keyword; it is left out here.
package kovra;

public class KV {
    public static native int makeInt();
    public static native int makeInt(int lo, int hi);
    public static native boolean makeBoolean();
    public static native byte makeByte();
    public static native short makeShort();
    public static native char makeChar();
    public static native long makeLong();
    public static native float makeFloat();
    public static native double makeDouble();
    public static native Object makeObject(Class type);
    public static native Object makeObjectArray(String cls, boolean nullElements);
    public static native int makeIntLb(int lb);
    public static native int makeIntUb(int ub);
    public static native void solveIntLb(int x, int lb);
    public static native void solveIntUb(int x, int ub);
    public static native boolean solveNonnull(Object o);
    public static native Object makeStubObject(Class type);
    public static native Object makePureWBStub(Class type);
    public static native Object makePureWBStub(String cls);
    public static native Object getStubObject(Object o);
    public static native void setDoNotGenerateCastExceptions(Object o);
    public static native boolean explicitCtorUsed(Object o);
    public static native void setDoNotRecordWBStub(boolean b);
    public static native void setInThrows(Throwable t);
    public static native void throwException(Class type);
    public static native void throwExceptionWM(Class type, String msg);
    public static native void invokeSystemInitProperties();
    public static native void setTestCaseName(String name);
    public static native void endTestCase();
    public static native void foundURE(Object o);
    public static native void addEvent(String text);
    public static native void println(String text);
    public static native void internalError(String text);
    public static native void FNYI();
}
