package conntest;

import COM.velmoria.util.Connection;
import COM.velmoria.util.NativeCodeException;
import COM.velmoria.util.Util;

// A thread blocks in recvObject0 on a connected loopback connection whose peer sends nothing; the main
// thread then closes the connection (closeConnection0) or deletes its handle (Util.delete_u_Object), as
// one stops a blocked socket read. The close returns and the receive ends with null (or, when the delete
// came before the receive held the connection, with the refusal of the handle), round after round. The
// same for a thread blocked in waitForConnected0 with no peer: it ends with NativeCodeException.
// Argument: rounds of each kind.
public class CloseWakesReceive {
    static volatile String outcome;

    // Waits until thread is inside the native method named (its top frame), without sleeping.
    static void awaitInside(Thread thread, String method) {
        for (;;) {
            StackTraceElement[] frames = thread.getStackTrace();
            if (frames.length > 0 && frames[0].isNativeMethod() && frames[0].getMethodName().equals(method))
                return;
            if (!thread.isAlive())
                return;
            Thread.onSpinWait();
        }
    }

    static Thread start(Runnable body) {
        Thread thread = new Thread(body);
        thread.setDaemon(true);
        thread.start();
        return thread;
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        int rounds = Integer.parseInt(args[0]);
        for (String how : new String[] {"close", "delete"}) {
            int ended = 0;
            for (int round = 0; round < rounds; round++) {
                int listener = Connection.Connection0();
                int connector = Connection.connectTo0(Connection.getPort0(listener));
                Connection.waitForConnected0(listener);
                outcome = null;
                Thread receiver = start(() -> {
                    try {
                        outcome = "returned " + Connection.recvObject0(listener);
                    } catch (Throwable e) {
                        outcome = "raised " + e;
                    }
                });
                awaitInside(receiver, "recvObject0");
                if (how.equals("close")) {
                    Connection.closeConnection0(listener);
                    receiver.join();
                    Util.delete_u_Object(listener);
                } else {
                    Util.delete_u_Object(listener);
                    receiver.join();
                }
                if (outcome.equals("returned null") || (how.equals("delete") && outcome.equals(
                        "raised COM.velmoria.util.NativeCodeException: invalid native object handle: " + listener)))
                    ended++;
                else
                    System.out.println(how + " round " + round + ": " + outcome);
                Connection.closeConnection0(connector);
                Util.delete_u_Object(connector);
            }
            System.out.println(how + ": " + ended + " of " + rounds + " receives ended");
        }

        // A receive that starts after the delete is refused.
        int listener = Connection.Connection0();
        int connector = Connection.connectTo0(Connection.getPort0(listener));
        Connection.waitForConnected0(listener);
        Util.delete_u_Object(listener);
        try {
            Connection.recvObject0(listener);
            System.out.println("after delete: received");
        } catch (NativeCodeException e) {
            System.out.println("after delete: " + e.getMessage().replace(String.valueOf(listener), "<handle>"));
        }
        Util.delete_u_Object(connector);

        // A wait for a peer that never comes ends when the listener is closed.
        for (String how : new String[] {"close", "delete"}) {
            int waiting = Connection.Connection0();
            outcome = null;
            Thread waiter = start(() -> {
                try {
                    Connection.waitForConnected0(waiting);
                    outcome = "connected";
                } catch (NativeCodeException e) {
                    outcome = "raised " + e.getMessage();
                }
            });
            awaitInside(waiter, "waitForConnected0");
            if (how.equals("close")) {
                Connection.closeConnection0(waiting);
                waiter.join();
                Util.delete_u_Object(waiting);
            } else {
                Util.delete_u_Object(waiting);
                waiter.join();
            }
            if (how.equals("delete") && outcome.equals("raised invalid native object handle: " + waiting))
                outcome = "raised waitForConnected: the connection was closed";
            System.out.println("wait, " + how + ": " + outcome);
        }
        System.out.println("survived");
    }
}
