package threadtest;

import COM.velmoria.kovra.NDebug;
import COM.velmoria.kovra.UnsafeCast;
import COM.velmoria.kovra.VM;
import COM.velmoria.kovra.drivers.Driver;
import COM.velmoria.util.*;
import COM.velmoria.util.cobj.u_ObjectOutput;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.concurrent.atomic.AtomicInteger;

// Eight threads call natives of every library the JVM loads (libqlautil, libqlatutil, libqladriver,
// libqlandebug, libqlakvnative) at random, on shared process-wide state: the environment, the handle
// registry, the results store's settings and suppression table, one Driver, trace channels. Each thread
// stops after its count of calls or at the time limit. A native may refuse a call with
// NativeCodeException (a handle another thread deleted); nothing else may go wrong. args: calls per
// thread, milliseconds.
public class Stress {
    interface Call { void run(Random r) throws Exception; }

    static final AtomicInteger shared = new AtomicInteger();  // a handle the threads pass around
    static final AtomicInteger refused = new AtomicInteger();
    static Driver driver;

    static List<Call> calls(String work) {
        List<Call> c = new ArrayList<>();
        // libqlautil
        c.add(r -> UNative.setenv("STRESS_" + r.nextInt(64), "v" + r.nextInt()));
        c.add(r -> UNative.getenv("STRESS_" + r.nextInt(64)));
        c.add(r -> UNative.getenv("STRESS_DISTINCT_" + r.nextLong()));
        c.add(r -> UNative.hash64(new byte[r.nextInt(64)]));
        c.add(r -> UNative.isRelease());
        c.add(r -> Util.getUsername());
        c.add(r -> Util.optionDBC());
        c.add(r -> Util.isZipFile(work + "/none" + r.nextInt(8) + ".zip"));
        c.add(r -> Util.cppCanWrite(work + "/w" + r.nextInt(8)));
        c.add(r -> Util.misc());
        c.add(r -> { int h = MsgTestMethod.MsgTestMethod0("m" + r.nextInt(32)); shared.set(h); });
        c.add(r -> SharedObject.delete0(shared.getAndSet(0)));
        c.add(r -> Util.delete_u_Object(shared.getAndSet(0)));
        c.add(r -> MsgRunResults.didSomethingNew0(shared.get()));
        c.add(r -> {
            int out = u_ObjectOutput.init0(work + "/o" + r.nextInt(8), false);
            shared.set(out);
            u_ObjectOutput.writeInt0(out, 1);
            u_ObjectOutput.writeCharp0(out, "text " + r.nextInt());
        });
        c.add(r -> u_ObjectOutput.writeInt0(shared.get(), 2));
        c.add(r -> u_ObjectOutput.close0(shared.get()));
        c.add(r -> {
            int l = Connection.Connection0();
            int k = Connection.connectTo0(Connection.getPort0(l));
            Connection.waitForConnected0(l);
            shared.set(Connection.getUObjectOutput0(k));
            if (r.nextBoolean()) Util.delete_u_Object(k);
            u_ObjectOutput.writeInt0(Connection.getUObjectOutput0(k), 3);
            Util.delete_u_Object(k);
            Util.delete_u_Object(l);
        });
        // libqlatutil
        c.add(r -> JBC.addSuppressionsTableEntry("p.C" + r.nextInt(4), "m", "java.lang.*", "c"));
        c.add(r -> { JBCSuppression s = JBC.getSuppressionsTableEntry(r.nextInt(4)); if (s != null) s.getCl(); });
        c.add(r -> JBC.getSuppressionsTableSize());
        c.add(r -> { if (r.nextInt(8) == 0) JBC.deleteSuppressionsTable(); });
        c.add(r -> JBC.setShowTestCases(r.nextBoolean()));
        c.add(r -> JBC.showTestCases());
        c.add(r -> JBC.trivialNPE());
        c.add(r -> JBC.setTrivialNPE(r.nextBoolean()));
        c.add(r -> JB.resultsDirForClass("a.B" + r.nextInt(8), null, "/w"));
        c.add(r -> JB.sreportPath("a.B" + r.nextInt(8)));
        c.add(r -> JB.stcPlainClassName("T", "C" + r.nextInt(8)));
        c.add(r -> JB.getFlagResults());
        c.add(r -> JB.setFlagResults0("F" + r.nextInt(4)));
        // libqladriver
        c.add(r -> driver.addFlag("-f" + r.nextInt(16)));
        c.add(r -> driver.setClassName("p.C" + r.nextInt(16)));
        c.add(r -> driver.setNumberOfIterations(r.nextInt(5)));
        // libqlandebug
        c.add(r -> NDebug.println(r.nextInt(10)));
        c.add(r -> NDebug.show(null));
        // libqlakvnative (the natives a JVM can run)
        c.add(r -> VM.pathSepChar());
        c.add(r -> UnsafeCast.toString("s"));
        c.add(r -> new COM.velmoria.kovra.Verbose("Stress" + r.nextInt(4)).active());
        return c;
    }

    public static void main(String[] args) throws Exception {
        int count = Integer.parseInt(args[0]);
        long end = System.nanoTime() + Long.parseLong(args[1]) * 1_000_000L;
        String work = new java.io.File(".").getCanonicalPath();
        System.loadLibrary("qlautil");
        System.loadLibrary("qlakvnative");
        JBC.clinit();
        JB.nativeClinit();
        Driver.nativeClinit();
        driver = new Driver();
        driver.nativeCtor();
        List<Call> calls = calls(work);
        AtomicInteger made = new AtomicInteger();
        Thread[] threads = new Thread[8];
        Throwable[] failure = new Throwable[1];
        for (int t = 0; t < threads.length; t++) {
            Random random = new Random(t);
            threads[t] = new Thread(() -> {
                for (int i = 0; i < count && System.nanoTime() < end; i++) {
                    try {
                        calls.get(random.nextInt(calls.size())).run(random);
                    } catch (NativeCodeException e) {
                        refused.incrementAndGet();
                    } catch (Throwable e) {
                        synchronized (failure) { if (failure[0] == null) failure[0] = e; }
                        return;
                    }
                    made.incrementAndGet();
                }
            });
            threads[t].start();
        }
        for (Thread t : threads) t.join();
        if (failure[0] != null) {
            failure[0].printStackTrace();
            System.exit(3);
        }
        System.err.println("calls " + made.get() + " refused " + refused.get());
        System.out.println("survived");
    }
}
