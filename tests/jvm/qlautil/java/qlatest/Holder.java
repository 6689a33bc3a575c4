package qlatest;

// A Java object made by JU::makeJavaObject: a no-argument constructor and the int field of the handle.
public class Holder {
    public int _native;

    public Holder() {
    }
}
