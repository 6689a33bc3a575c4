package threadtest;

import COM.velmoria.util.Connection;
import COM.velmoria.util.NativeCodeException;
import COM.velmoria.util.Util;
import COM.velmoria.util.cobj.u_ObjectOutput;
import java.util.concurrent.atomic.AtomicInteger;

// Per round: a connected pair. Three threads keep asking for the connector's writer and share the handle
// they got; three threads write through it; the main thread deletes the connector's handle at a random
// moment. Every failure is NativeCodeException (the handle is gone, or the connection closed). args: rounds.
public class OwnedWriterAfterOwnerDelete {
    static final AtomicInteger unexpected = new AtomicInteger();

    static void expected(NativeCodeException e) {
        String m = e.getMessage();
        if (m == null || !(m.startsWith("invalid native object handle") || m.contains("clos") || m.contains("Broken pipe")
                || m.contains("write") || m.contains("Connection reset")))
            if (unexpected.getAndIncrement() == 0) System.out.println("unexpected: " + m);
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        int rounds = Integer.parseInt(args[0]);
        java.util.Random random = new java.util.Random(7);
        for (int round = 0; round < rounds; round++) {
            int l = Connection.Connection0();
            int c = Connection.connectTo0(Connection.getPort0(l));
            Connection.waitForConnected0(l);
            AtomicInteger shared = new AtomicInteger(Connection.getUObjectOutput0(c));
            long end = System.nanoTime() + 20_000_000L;
            Runnable asker = () -> { while (System.nanoTime() < end) try { shared.set(Connection.getUObjectOutput0(c)); } catch (NativeCodeException e) { expected(e); } };
            Runnable writer = () -> { while (System.nanoTime() < end) try { u_ObjectOutput.writeInt0(shared.get(), 1); } catch (NativeCodeException e) { expected(e); } };
            Thread[] ts = { new Thread(asker), new Thread(asker), new Thread(asker), new Thread(writer), new Thread(writer), new Thread(writer) };
            for (Thread t : ts) t.start();
            Thread.sleep(random.nextInt(15));
            Util.delete_u_Object(c);
            for (Thread t : ts) t.join();
            Util.delete_u_Object(l);
        }
        System.out.println("survived " + rounds + " rounds");
    }
}
