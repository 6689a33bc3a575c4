// A stub object that stands for an object of the program under test.
package kovra;

public class WBStub {
    public native boolean explicitCtorUsed();
    public native Object getStubbedObject();
    public static native void setDoNotUseStubs(Object o, boolean b);
}
