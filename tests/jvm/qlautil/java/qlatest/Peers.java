package qlatest;

import COM.velmoria.util.MsgRunResults;
import COM.velmoria.util.SharedObject;

// Peers of native shared objects and the JU string routines, reached through a test-only library.
public class Peers {
    static native int newRunResults(boolean flag);
    static native int newGhost();
    static native Object toJava(int handle);
    static native boolean sameText(String a, String b);
    static native String latin1();
    static native String mangle(String name);
    static native Holder holderOf(int value);
    static native int intValue(int handle);

    public static void main(String[] args) {
        System.loadLibrary("qlautil");
        System.loadLibrary("qlautil_peer_probe");
        int handle = newRunResults(true);
        Object peer = toJava(handle);
        System.out.println("peer " + peer.getClass().getName() + " same " + (peer == toJava(handle))
            + " handle " + (((SharedObject) peer).handle() == handle)
            + " flag " + MsgRunResults.didSomethingNew0(handle));
        System.out.println("ghost " + toJava(newGhost()));
        System.out.println("sameText " + sameText(new String("a b"), "a " + "b".trim()) + " " + sameText(null, null));
        System.out.println("latin1 " + (int) latin1().charAt(3));
        System.out.println("mangle " + mangle("[Ljava/lang/String;") + " " + mangle("Outer$Inner") + " "
            + mangle("a_b.c"));
        Holder holder = holderOf(41);
        System.out.println("holder " + intValue(holder._native));
        SharedObject.delete0(handle);
    }
}
