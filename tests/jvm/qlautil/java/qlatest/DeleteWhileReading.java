package qlatest;

import COM.velmoria.util.NativeCodeException;
import COM.velmoria.util.Util;
import COM.velmoria.util.cobj.u_ObjectInput;
import COM.velmoria.util.cobj.u_ObjectOutput;

import java.util.Random;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicInteger;

// Threads read ints from one object-file reader while the main thread deletes the reader's handle, round
// after round: a read either works (on a reader that is still alive) or is refused with "invalid native
// object handle"; the JVM goes on. Arguments: work folder, rounds.
public class DeleteWhileReading {
    static final int READERS = 4;
    static final int READS = 20000;

    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        String path = args[0] + "/obj";
        int rounds = Integer.parseInt(args[1]);
        int w = u_ObjectOutput.init0(path, false);
        for (int i = 0; i < READS * READERS; i++)
            u_ObjectOutput.writeInt0(w, i);
        u_ObjectOutput.close0(w);
        Util.delete_u_Object(w);

        Random random = new Random(1);
        AtomicInteger unexpected = new AtomicInteger();
        int lastHandle = 0;
        for (int round = 0; round < rounds; round++) {
            final int r = u_ObjectInput.init0(path);
            lastHandle = r;
            CountDownLatch started = new CountDownLatch(READERS);
            Thread[] readers = new Thread[READERS];
            for (int k = 0; k < READERS; k++) {
                readers[k] = new Thread(() -> {
                    started.countDown();
                    int previous = -1;
                    try {
                        for (int i = 0; i < READS; i++) {
                            int value = u_ObjectInput.readInt0(r);
                            // The readers share the stream: each sees increasing values.
                            if (value <= previous) {
                                System.out.println("out of order " + previous + " then " + value);
                                unexpected.incrementAndGet();
                            }
                            previous = value;
                        }
                    } catch (NativeCodeException e) {
                        if (!e.getMessage().equals("invalid native object handle: " + r)) {
                            System.out.println("unexpected: " + e.getMessage());
                            unexpected.incrementAndGet();
                        }
                    } catch (Throwable e) {
                        System.out.println("unexpected: " + e);
                        unexpected.incrementAndGet();
                    }
                });
                readers[k].start();
            }
            started.await();
            for (int s = random.nextInt(200000); s > 0; s--)
                Thread.onSpinWait();
            Util.delete_u_Object(r);
            for (Thread t : readers)
                t.join();
        }
        System.out.println("rounds " + rounds + " unexpected " + unexpected.get());
        final int deleted = lastHandle;
        try {
            u_ObjectInput.readInt0(deleted);
            System.out.println("after delete: read");
        } catch (NativeCodeException e) {
            System.out.println("after delete: " + e.getMessage().replace(String.valueOf(deleted), "<handle>"));
        }
        System.out.println("survived");
    }
}
