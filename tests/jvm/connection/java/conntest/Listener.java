package conntest;

import COM.velmoria.util.Connection;
import COM.velmoria.util.NativeCodeException;
import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.util.ArrayList;
import java.util.List;

// JVM A: two listeners, their port numbers and whether ss shows their TCP ports listening, a client of
// another user refused, then the object sent by JVM B (a child of this JVM) received, and nulls after B
// has gone.
public class Listener {
    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        System.loadLibrary("connection_probe");
        Probe.installFactory();
        int first = Connection.Connection0();
        int second = Connection.Connection0();
        int port = Connection.getPort0(first);
        int port2 = Connection.getPort0(second);
        System.out.println("ports " + port + " " + port2);

        // A port number goes into the socket address unconverted: it listens on the TCP port that is the
        // number with its two bytes swapped.
        String listening = run(List.of("ss", "-ltn"));
        System.out.println("ss " + listening.contains("127.0.0.1:" + tcpPort(port) + " ") + " "
            + listening.contains("127.0.0.1:" + tcpPort(port2) + " "));

        Process nobody = new ProcessBuilder(args[0], String.valueOf(port)).redirectErrorStream(true).start();
        BufferedReader nobodyOut = new BufferedReader(new InputStreamReader(nobody.getInputStream()));
        System.out.println("nobody " + nobodyOut.readLine());

        List<String> sender = new ArrayList<>();
        sender.add(System.getProperty("java.home") + "/bin/java");
        sender.add("-Xcheck:jni");
        sender.add("-Djava.library.path=" + System.getProperty("java.library.path"));
        sender.add("-cp");
        sender.add(System.getProperty("java.class.path"));
        sender.add("conntest.Sender");
        sender.add(String.valueOf(port));
        Process b = new ProcessBuilder(sender).inheritIO().start();

        Connection.waitForConnected0(first);
        System.out.println("nobody " + nobodyOut.readLine() + " " + nobody.waitFor());
        Object received = Connection.recvObject0(first);
        System.out.println("received " + received.getClass().getName());
        System.out.println("B exit " + b.waitFor());
        for (int i = 0; i < 3; i++) System.out.println("after B " + Connection.recvObject0(first));
        int input = Connection.getUObjectInput0(first);
        int output = Connection.getUObjectOutput0(first);
        System.out.println("streams " + (input > 0 && output > 0 && input != output));
        try {
            Connection.getPort0(424242);
        } catch (NativeCodeException e) {
            System.out.println("unknown handle: " + e.getMessage());
        }
        Connection.closeConnection0(first);
        Connection.closeConnection0(second);
        System.out.println("done");
    }

    static int tcpPort(int number) {
        return Integer.reverseBytes(number) >>> 16;
    }

    static String run(List<String> command) throws Exception {
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String text = new String(process.getInputStream().readAllBytes());
        process.waitFor();
        return text;
    }
}
