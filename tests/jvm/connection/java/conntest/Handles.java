package conntest;

import COM.velmoria.util.Connection;
import COM.velmoria.util.MsgTestMethod;
import COM.velmoria.util.NativeCodeException;
import COM.velmoria.util.SharedObject;
import COM.velmoria.util.Util;
import COM.velmoria.util.cobj.u_ObjectInput;

// One JVM holding both ends of a connection: the reader and writer the connection hands out cannot be
// deleted through their handles, and an object received and then deleted is never handed out again when
// the sender refers to it once more.
public class Handles {
    public static void main(String[] args) {
        System.loadLibrary("qlautil");
        System.loadLibrary("connection_probe");
        Probe.installFactory();
        int listener = Connection.Connection0();
        int connector = Connection.connectTo0(Connection.getPort0(listener));
        Connection.waitForConnected0(listener);

        int input = Connection.getUObjectInput0(listener);
        int output = Connection.getUObjectOutput0(listener);
        for (int handle : new int[] {input, output}) {
            try {
                Util.delete_u_Object(handle);
                System.out.println("deleted");
            } catch (NativeCodeException e) {
                System.out.println("refused: " + e.getMessage().replace(String.valueOf(handle), "<handle>"));
            }
        }
        System.out.println("same handles " + (Connection.getUObjectInput0(listener) == input) + " "
            + (Connection.getUObjectOutput0(listener) == output));

        int method = MsgTestMethod.MsgTestMethod0("testOne");
        Connection.sendObject0(connector, method);
        Object received = Connection.recvObject0(listener);
        System.out.println("received " + received.getClass().getSimpleName());
        SharedObject.delete0(((SharedObject) received).handle());
        Connection.sendObject0(connector, method);
        System.out.println("sent again, received " + Connection.recvObject0(listener));
        System.out.println("reason " + u_ObjectInput.getErrorMessage0(input));

        Connection.closeConnection0(listener);
        Connection.closeConnection0(connector);
        Util.delete_u_Object(listener);
        try {
            u_ObjectInput.eof0(input);
        } catch (NativeCodeException e) {
            System.out.println("reader gone with its connection: " + e.getMessage().replace(String.valueOf(input), "<handle>"));
        }
        Util.delete_u_Object(connector);
        Util.delete_u_Object(method);
        System.out.println("done");
    }
}
