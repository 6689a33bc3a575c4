package qlatest;

import COM.velmoria.util.cobj.u_ObjectOutput;

import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.Paths;

// Writes an object file through a symbolic link and into a FIFO (read by a thread). Expected: the link stays a
// link and its target holds the object file; the FIFO stays a FIFO and its reader gets the object file.
// Argument: a scratch folder.
public class ObjectFileKeepsLinkAndFifo {
    static void write(String path) {
        int h = u_ObjectOutput.init0(path, false);
        u_ObjectOutput.writeInt0(h, 42);
        u_ObjectOutput.close0(h);
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        Path dir = Paths.get(args[0]);
        Path target = dir.resolve("target.obj"), link = dir.resolve("link.obj"), fifo = dir.resolve("fifo.obj");
        Files.write(target, new byte[0]);
        Files.createSymbolicLink(link, target.getFileName());
        try {
            write(link.toString());
        } catch (Throwable e) {
            System.out.println("link: raised " + e);
        }
        boolean linkKept = Files.isSymbolicLink(link) && Files.size(target) > 0;
        new ProcessBuilder("mkfifo", fifo.toString()).inheritIO().start().waitFor();
        byte[][] received = new byte[1][];
        Thread reader = new Thread(() -> {
            try {
                received[0] = Files.readAllBytes(fifo);
            } catch (Exception e) {
                System.out.println("reader: " + e);
            }
        });
        reader.start();
        try {
            write(fifo.toString());
        } catch (Throwable e) {
            System.out.println("fifo: raised " + e);
        }
        reader.join();
        boolean fifoKept = !Files.isRegularFile(fifo, LinkOption.NOFOLLOW_LINKS)
                && Files.exists(fifo, LinkOption.NOFOLLOW_LINKS);
        boolean sameBytes = received[0] != null && java.util.Arrays.equals(received[0], Files.readAllBytes(target));
        System.out.println("link kept: " + linkKept + ", fifo kept: " + fifoKept + ", fifo got the file: " + sameBytes);
        if (linkKept && fifoKept && sameBytes)
            System.out.println("survived");
    }
}
