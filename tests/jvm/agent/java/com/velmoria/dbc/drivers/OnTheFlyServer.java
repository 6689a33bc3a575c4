package com.velmoria.dbc.drivers;

import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.EOFException;
import java.io.FileWriter;
import java.io.IOException;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;

// Test stand-in for the instrumentation server: connects back to the agent on plain java.net sockets and
// answers in little-endian data. OTF_MODE chooses the answers: transform (the class with its constant
// "plain" made "instrumented"), error (-1 and a message), unchanged (0), silent (never connects),
// quit (never connects and ends once its command line is logged), badshutdown (shutdown reply 5). OTF_LOG
// names a file for its log lines.
public class OnTheFlyServer {
    static String logPath = System.getenv("OTF_LOG");

    public static void main(String[] args) throws Exception {
        String mode = System.getenv().getOrDefault("OTF_MODE", "transform");
        log("command java " + String.join(" ", ProcessHandle.current().info().arguments().orElse(new String[0])));
        int port = 0;
        for (int i = 0; i + 1 < args.length; i++) if (args[i].equals("-port")) port = Integer.parseInt(args[i + 1]);
        if (mode.equals("quit")) {
            return;
        }
        if (mode.equals("silent")) {
            Thread.sleep(600000);
            return;
        }
        // The agent's listener stores its port number into the address unconverted: on this little-endian
        // machine the TCP port is the number with its two bytes swapped.
        int tcpPort = Integer.reverseBytes(port) >>> 16;
        try (Socket socket = new Socket(InetAddress.getLoopbackAddress(), tcpPort);
             ServerSocket runtime = new ServerSocket(0, 1, InetAddress.getLoopbackAddress())) {
            DataInputStream in = new DataInputStream(socket.getInputStream());
            DataOutputStream out = new DataOutputStream(socket.getOutputStream());
            writeInt(out, runtime.getLocalPort());
            log("runtime port " + runtime.getLocalPort());
            for (;;) {
                int n = readInt(in);
                if (n == -1) {
                    log("shutdown");
                    writeInt(out, mode.equals("badshutdown") ? 5 : -1);
                    return;
                }
                byte[] data = new byte[n];
                in.readFully(data);
                int nameLength = readInt(in);
                String name = "null";
                if (nameLength >= 0) {
                    byte[] text = new byte[nameLength];
                    in.readFully(text);
                    name = new String(text, StandardCharsets.UTF_8);
                }
                log("class " + n + " " + name);
                if (mode.equals("error")) {
                    byte[] message = "cannot instrument".getBytes(StandardCharsets.UTF_8);
                    writeInt(out, -1);
                    writeInt(out, message.length);
                    out.write(message);
                } else if (mode.equals("unchanged")) {
                    writeInt(out, 0);
                } else {
                    byte[] changed = rewrite(data, "plain", "instrumented");
                    writeInt(out, changed.length);
                    out.write(changed);
                }
                out.flush();
            }
        } catch (EOFException end) {
            log("end of stream");
        }
    }

    static int readInt(DataInputStream in) throws IOException {
        byte[] word = new byte[4];
        in.readFully(word);
        return ByteBuffer.wrap(word).order(ByteOrder.LITTLE_ENDIAN).getInt();
    }

    static void writeInt(DataOutputStream out, int value) throws IOException {
        out.write(ByteBuffer.allocate(4).order(ByteOrder.LITTLE_ENDIAN).putInt(value).array());
        out.flush();
    }

    // The class file with every Utf8 constant equal to from replaced by to.
    static byte[] rewrite(byte[] data, String from, String to) throws IOException {
        DataInputStream in = new DataInputStream(new java.io.ByteArrayInputStream(data));
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(bytes);
        out.writeInt(in.readInt());
        out.writeInt(in.readInt());
        int count = in.readUnsignedShort();
        out.writeShort(count);
        for (int i = 1; i < count; i++) {
            int tag = in.readUnsignedByte();
            out.writeByte(tag);
            switch (tag) {
                case 1 -> {
                    String text = in.readUTF();
                    out.writeUTF(text.equals(from) ? to : text);
                }
                case 5, 6 -> {
                    out.writeLong(in.readLong());
                    i++;
                }
                case 3, 4, 9, 10, 11, 12, 17, 18 -> out.writeInt(in.readInt());
                case 15 -> {
                    out.writeByte(in.readUnsignedByte());
                    out.writeShort(in.readUnsignedShort());
                }
                case 7, 8, 16, 19, 20 -> out.writeShort(in.readUnsignedShort());
                default -> throw new IOException("constant tag " + tag);
            }
        }
        out.write(in.readAllBytes());
        return bytes.toByteArray();
    }

    static synchronized void log(String line) {
        if (logPath == null) return;
        try (FileWriter writer = new FileWriter(logPath, true)) {
            writer.write(line + "\n");
        } catch (IOException ignored) {
        }
    }
}
