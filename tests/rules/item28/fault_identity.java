// Streams are recorded by identity, and types and catches written with their package count.
import java.io.FileInputStream;
import java.io.IOException;

class FaultIdentity28 {
    static class Handle {
        void close() {
        }
    }

    void record(String name) throws IOException {
        java.io.InputStream source = new FileInputStream(name);
        source.close(); // expect: Close stream in "finally" part of "try" statement
    }

    // Another variable of the same name, in another method, is not the stream.
    void later() {
        Handle source = new Handle();
        source.close();
    }

    void qualifiedCatch(String name) {
        try {
            java.io.InputStream in = new FileInputStream(name);
            in.close(); // expect: Close stream in "finally" part of "try" statement
        } catch (java.io.IOException e) {
        }
    }

    // Two variables of one name in two blocks: only the stream is reported.
    void twoBlocks(String name) throws IOException {
        {
            java.io.OutputStream h = new java.io.FileOutputStream(name);
            h.close(); // expect: Close stream in "finally" part of "try" statement
        }
        {
            Handle h = new Handle();
            h.close();
        }
    }
}
