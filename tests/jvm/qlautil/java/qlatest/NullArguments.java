package qlatest;

import COM.velmoria.util.JNIUtil;
import COM.velmoria.util.KVP;
import COM.velmoria.util.MsgRunResults;
import COM.velmoria.util.MsgTestMethod;
import COM.velmoria.util.SharedObject;
import COM.velmoria.util.UNative;
import COM.velmoria.util.Util;
import COM.velmoria.util.cobj.u_ObjectInput;
import COM.velmoria.util.cobj.u_ObjectOutput;

// Careless callers: the natives of libqlautil given null objects, arrays and strings, classes without
// instances of their own, and handles that name nothing. Each row prints what came back or what was
// raised; the JVM must survive every row. Main <folder> runs them all in order.
public class NullArguments {
    interface Call {
        Object run() throws Exception;
    }

    static void row(String label, Call call) {
        try {
            Object result = call.run();
            System.out.println(label + ": " + result);
        } catch (Throwable e) {
            System.out.println(label + ": " + e.getClass().getName() + " " + e.getMessage());
        }
        System.out.flush();
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        String dir = args[0];
        row("JNIUtil.throwIt null", () -> JNIUtil.throwIt(null));
        row("UNative.throwIt null", () -> UNative.throwIt(null));
        row("JNIUtil.allocObject int", () -> JNIUtil.allocObject(int.class));
        row("UNative.allocObject int", () -> UNative.allocObject(int.class));
        row("JNIUtil.allocObject void", () -> JNIUtil.allocObject(void.class));
        row("JNIUtil.allocObject int[]", () -> JNIUtil.allocObject(int[].class));
        row("UNative.allocObject String[]", () -> UNative.allocObject(String[].class));
        row("JNIUtil.allocObject interface", () -> JNIUtil.allocObject(Runnable.class));
        row("UNative.allocObject abstract", () -> UNative.allocObject(Number.class));
        row("JNIUtil.allocObject Class", () -> JNIUtil.allocObject(Class.class));
        row("JNIUtil.allocObject null", () -> JNIUtil.allocObject(null));
        row("Util.setCWD0 null", () -> Util.setCWD0(null));
        row("Util.isZipFile null", () -> Util.isZipFile(null));
        row("Util.cppCanWrite null", () -> Util.cppCanWrite(null));
        row("Util._u_error null", () -> { Util._u_error(null); return "returned"; });
        row("Util.showCppLeaks null", () -> Util.showCppLeaks(null));
        row("Util.invokeMain null", () -> { Util.invokeMain(null, null); return "returned"; });
        row("Util.nativeFNYI null", () -> { Util.nativeFNYI(null); return "returned"; });
        row("Util.delete_u_Object unknown", () -> { Util.delete_u_Object(424242); return "returned"; });
        row("UNative.system null", () -> UNative.system(null));
        row("UNative.getenv null", () -> UNative.getenv(null));
        row("UNative.setenv null name", () -> UNative.setenv(null, "v"));
        row("UNative.setenv null value", () -> UNative.setenv("QLATEST_NULL", null));
        row("UNative.findHome null", () -> UNative.findHome(null));
        row("UNative.hash64 null", () -> UNative.hash64(null));
        row("UNative.openFileUsingExtension null", () -> UNative.openFileUsingExtension(null));
        row("UNative.isWindowMaximized null", () -> UNative.isWindowMaximized(null));
        row("UNative.isWindowMinimized null", () -> UNative.isWindowMinimized(null));
        row("UNative.isJdk11 null", () -> UNative.isJdk11(null));
        row("SharedObject.delete0 unknown", () -> { SharedObject.delete0(424242); return "returned"; });
        row("MsgTestMethod0 null", () -> MsgTestMethod.MsgTestMethod0(null) > 0);
        row("didSomethingNew0 unknown", () -> MsgRunResults.didSomethingNew0(424242));
        row("KVP.getSrt0 null", () -> KVP.getSrt0(null));
        row("KVP.updateSrt0 null path", () -> KVP.updateSrt0(null, new byte[] {1}));
        row("KVP.updateSrt0 null data", () -> KVP.updateSrt0(dir + "/null.kvp", null));
        row("KVP.deleteJBTestCases null", () -> { KVP.deleteJBTestCases(null); return "returned"; });
        row("u_ObjectInput.init0 null", () -> u_ObjectInput.init0(null));
        row("u_ObjectInput.make0 null", () -> u_ObjectInput.make0(null, false));
        row("u_ObjectOutput.init0 null", () -> u_ObjectOutput.init0(null, false));
        int w = u_ObjectOutput.init0(dir + "/nulls", false);
        row("writeCharp0 null", () -> { u_ObjectOutput.writeCharp0(w, null); return "returned"; });
        row("writeBytes0 null 0", () -> { u_ObjectOutput.writeBytes0(w, null, 0); return "returned"; });
        row("writeBytes0 null 3", () -> { u_ObjectOutput.writeBytes0(w, null, 3); return "returned"; });
        row("writeBytes0 negative", () -> { u_ObjectOutput.writeBytes0(w, new byte[2], -1); return "returned"; });
        row("u_ObjectOutput.setDebugFile0 null", () -> { u_ObjectOutput.setDebugFile0(w, null); return "returned"; });
        u_ObjectOutput.writeInt0(w, 5);
        u_ObjectOutput.close0(w);
        Util.delete_u_Object(w);
        int r = u_ObjectInput.init0(dir + "/nulls");
        row("readCharp0", () -> u_ObjectInput.readCharp0(r));
        row("readBytes0 null 0", () -> u_ObjectInput.readBytes0(r, 0, null));
        row("readBytes0 null 3", () -> u_ObjectInput.readBytes0(r, 3, null));
        row("u_ObjectInput.setDebugFile0 null", () -> { u_ObjectInput.setDebugFile0(r, null); return "returned"; });
        row("readInt0 zero handle", () -> u_ObjectInput.readInt0(0));
        row("eof0 zero handle", () -> u_ObjectInput.eof0(0));
        row("close0 zero handle", () -> { u_ObjectOutput.close0(0); return "returned"; });
        Util.delete_u_Object(r);
        System.out.println("survived");
    }
}
