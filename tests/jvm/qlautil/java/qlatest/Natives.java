package qlatest;

import COM.velmoria.util.JNIUtil;
import COM.velmoria.util.KVP;
import COM.velmoria.util.MsgRunResults;
import COM.velmoria.util.MsgTestMethod;
import COM.velmoria.util.NativeCodeException;
import COM.velmoria.util.SharedObject;
import COM.velmoria.util.UNative;
import COM.velmoria.util.UNativeLoad;
import COM.velmoria.util.UNativeSocket;
import COM.velmoria.util.Util;
import COM.velmoria.util.cobj.u_ObjectInput;
import COM.velmoria.util.cobj.u_ObjectOutput;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;

// Drives the natives of libqlautil from Java: each scenario named on the command line prints one line
// per observation, which the test compares whole.
public class Natives {
    static void out(String line) {
        System.out.println(line);
    }

    interface Step {
        void run() throws Exception;
    }

    // Runs step and prints what it raised, if anything.
    static void raised(String label, Step step) throws Exception {
        try {
            step.run();
            out(label + ": nothing raised");
        } catch (NativeCodeException e) {
            out(label + ": NativeCodeException " + e.getMessage().replace("\n", "\\n"));
        }
    }

    static void objectFile(String dir) throws Exception {
        String path = dir + "/obj";
        int w = u_ObjectOutput.init0(path, false);
        u_ObjectOutput.writeInt0(w, 1);
        u_ObjectOutput.writeCharp0(w, null);
        u_ObjectOutput.writeCharp0(w, "");
        u_ObjectOutput.writeLong0(w, 1L);
        u_ObjectOutput.writeBool0(w, true);
        u_ObjectOutput.close0(w);
        Util.delete_u_Object(w);

        int r = u_ObjectInput.init0(path);
        out("int " + u_ObjectInput.readInt0(r));
        out("null text " + u_ObjectInput.readCharp0(r));
        out("empty text [" + u_ObjectInput.readCharp0(r) + "]");
        out("long " + u_ObjectInput.readLong0(r));
        out("bool " + u_ObjectInput.readBool0(r));
        out("past end " + u_ObjectInput.readInt0(r) + " eof " + u_ObjectInput.eof0(r)
            + " message " + u_ObjectInput.getErrorMessage0(r));
        u_ObjectInput.close0(r);
        Util.delete_u_Object(r);

        Files.write(Paths.get(dir, "raw"), new byte[] {5, 0, 0, 0, 7});
        r = u_ObjectInput.init0(dir + "/raw");
        out("raw " + u_ObjectInput.readInt0(r) + " " + u_ObjectInput.readByte0(r) + " eof " + u_ObjectInput.eof0(r));
        Util.delete_u_Object(r);

        byte[] whole = Files.readAllBytes(Paths.get(path));
        Files.write(Paths.get(dir, "truncated"), Arrays.copyOf(whole, whole.length - 3));
        raised("truncated", () -> u_ObjectInput.init0(dir + "/truncated"));

        // Bytes and texts of every width, read back in order.
        int w2 = u_ObjectOutput.init0(dir + "/mixed", false);
        u_ObjectOutput.writeFloat0(w2, 1.5f);
        u_ObjectOutput.writeByte0(w2, 200);
        u_ObjectOutput.writePointer0(w2, -1);
        u_ObjectOutput.writeCharp0(w2, "h\u00e9llo");
        u_ObjectOutput.writeBytes0(w2, new byte[] {9, 8, 7, 6}, 3);
        u_ObjectOutput.setDebugFile0(w2, "x");
        u_ObjectOutput.log0(w2, "x");
        u_ObjectOutput.close0(w2);
        u_ObjectOutput.close0(w2);
        r = u_ObjectInput.make0(dir + "/mixed", false);
        byte[] three = new byte[4];
        out("mixed " + u_ObjectInput.readFloat0(r) + " " + u_ObjectInput.readByte0(r) + " "
            + u_ObjectInput.readPointer0(r) + " " + u_ObjectInput.readCharp0(r).equals("h\u00e9llo") + " "
            + u_ObjectInput.readBytes0(r, 3, three) + " " + Arrays.toString(three));
        raised("bytes beyond array", () -> u_ObjectInput.readBytes0(u_ObjectInput.make0(dir + "/mixed", false), 5, three));
        out("absent " + u_ObjectInput.make0(dir + "/absent", false));

        // The test-case chunk of a test-parameters file, beside the Srt chunk Java keeps there.
        String kvp = dir + "/cases.kvp";
        KVP.updateSrt0(kvp, new byte[] {4, 5});
        int wc = u_ObjectOutput.init0(kvp, true);
        u_ObjectOutput.writeInt0(wc, 77);
        u_ObjectOutput.close0(wc);
        int rc = u_ObjectInput.make0(kvp, true);
        out("kvp cases " + u_ObjectInput.readInt0(rc) + " srt " + Arrays.toString(KVP.getSrt0(kvp))
            + " none " + u_ObjectInput.make0(dir + "/obj", true));
    }

    static void errors() throws Exception {
        raised("_u_error", () -> Util._u_error("50%s"));
        raised("unknown handle", () -> u_ObjectInput.readInt0(424242));
        int h = MsgTestMethod.MsgTestMethod0("testOne");
        SharedObject.delete0(h);
        raised("freed handle", () -> MsgRunResults.didSomethingNew0(h));
        raised("wrong class", () -> {
            int m = MsgTestMethod.MsgTestMethod0("testTwo");
            MsgRunResults.didSomethingNew0(m);
        });
        SharedObject.delete0(0);
        Util.delete_u_Object(0);
        raised("null handle", () -> u_ObjectOutput.writeInt0(0, 1));
        // Fatal reports outside an exit function print and return; core does nothing in release mode.
        Util.VMAssertFailed();
        Util.nativeFNYI("not here");
        Util.core();
        out("showCppLeaks " + Util.showCppLeaks("leaks.out") + " cppMalloc " + (Util.cppMalloc() >= 0));
        out("done");
    }

    static void tour(String dir) throws Exception {
        out("user " + Util.getUsername());
        out("options " + Util.optionNew() + " " + Util.optionJSP() + " " + Util.optionINTEGRATE_JB());
        out("release " + UNative.isRelease() + " development " + UNative.isDevelopment());
        out("pointer " + Util.getPointer(7));
        out("setCWD " + Util.setCWD0(dir) + " " + Util.getCCWD().equals(Paths.get(dir).toRealPath().toString()));
        out("setCWD missing " + Util.setCWD0(dir + "/none"));
        Files.write(Paths.get(dir, "a.jar"), new byte[] {'P', 'K', 3, 4});
        out("zip " + Util.isZipFile(dir + "/a.jar") + " " + Util.isZipFile(dir + "/none"));
        out("canWrite " + Util.cppCanWrite(dir) + " " + Util.cppCanWrite(dir + "/none/x"));
        out("jwhich " + UNative.jwhich("tool") + " home " + UNative.findHome("tool") + " null " + UNative.jwhich(null));
        UNative.setenv("QLATEST_VALUE", "v1");
        out("env " + UNative.getenv("QLATEST_VALUE") + " " + UNative.getenv("QLATEST_UNSET"));
        out("system " + UNative.system("exit 3"));
        out("hash64 " + (UNative.hash64("abc".getBytes(StandardCharsets.UTF_8)) == UNative.hash64(new byte[] {'a', 'b', 'c'})));
        out("alloc " + UNative.allocObject(StringBuilder.class).getClass().getName() + " "
            + JNIUtil.allocObject(Object.class).getClass().getName());
        try {
            UNative.throwIt(new IllegalStateException("thrown"));
            out("throwIt returned");
        } catch (IllegalStateException e) {
            out("throwIt " + e.getMessage());
        }
        out("jdk " + UNative.shippedJDKVersion() + " winsock " + UNativeSocket.cleanupWinsock2());
        Util.invokeMain("qlatest/Hello", new String[] {"a", "b"});
        try {
            Util.invokeMain("qlatest/NoSuchClass", new String[0]);
            out("invokeMain missing: nothing");
        } catch (Throwable t) {
            out("invokeMain missing: " + t.getClass().getName());
        }
        Util.misc();
        Util.setDebugCppMemory(false);
        UNativeLoad.clinit();
        UNativeLoad.clinit();
        out("didSomethingNew " + MsgRunResults.didSomethingNew0(0));

        String kvp = dir + "/t.kvp";
        out("updateSrt " + KVP.updateSrt0(kvp, new byte[] {1, 2, 3}));
        out("getSrt " + Arrays.toString(KVP.getSrt0(kvp)) + " em " + KVP.getGetSrtEM());
        KVP.deleteJBTestCases(kvp);
        out("after delete " + Arrays.toString(KVP.getSrt0(kvp)));
        out("missing " + KVP.getSrt0(dir + "/none.kvp") + " em " + KVP.getGetSrtEM());
        Files.write(Paths.get(dir, "other.kvp"), new byte[24]);
        out("wrong magic " + KVP.getSrt0(dir + "/other.kvp") + " em " + KVP.getGetSrtEM());
        String blocked = dir + "/a.jar/x.kvp";
        out("unwritable " + KVP.updateSrt0(blocked, new byte[] {1}));
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        switch (args[0]) {
            case "objectfile": objectFile(args[1]); break;
            case "errors": errors(); break;
            case "tour": tour(args[1]); break;
            case "shutdown": UNativeLoad.clend(); UNativeLoad.clend(); break;
            default: throw new IllegalArgumentException(args[0]);
        }
        System.out.flush();
    }
}
