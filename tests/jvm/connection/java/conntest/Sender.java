package conntest;

import COM.velmoria.util.Connection;
import COM.velmoria.util.MsgTestMethod;

// JVM B: connects to the port given and sends the graph of a MsgTestMethod handle.
public class Sender {
    public static void main(String[] args) {
        System.loadLibrary("qlautil");
        int connection = Connection.connectTo0(Integer.parseInt(args[0]));
        Connection.sendObject0(connection, MsgTestMethod.MsgTestMethod0("testSomething"));
        Connection.closeConnection0(connection);
    }
}
