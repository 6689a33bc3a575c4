// Streams not closed before the end of the block that declares them.
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

public class Unclosed {
    int total;

    // Named after the declared type, not the class of the initialiser; reported at the declaration.
    void onlyRead(String name) throws IOException {
        InputStream in = new FileInputStream(name); // expect: InputStream probably not closed at end of block
        in.read();
    }

    void closed(String name) throws IOException {
        InputStream in = new FileInputStream(name);
        in.read();
        in.close();
    }

    // A close in a nested block counts for the block that declared the stream.
    void closedInNestedBlock(String name, boolean ready) throws IOException {
        InputStream in = new FileInputStream(name);
        if (ready) {
            in.close();
        }
    }

    void tryBodyAndFinally(String name) throws IOException {
        InputStream early = new FileInputStream(name);
        try {
            InputStream late = new FileInputStream(name); // expect: InputStream probably not closed at end of block
            late.read();
        } finally {
            early.close();
        }
        total = 1;
    }

    // Two streams: two reports in declaration order, after those of nested blocks.
    void two(String name) throws IOException {
        InputStream in = new FileInputStream(name); // expect: InputStream probably not closed at end of block
        OutputStream out = new FileOutputStream(name); // expect: OutputStream probably not closed at end of block
        {
            total = 2;
            {
                OutputStream inner = new FileOutputStream(name); // expect: OutputStream probably not closed at end of block
            }
        }
        total = 3;
    }

    // A block holding only the declaration reports at the declaration.
    void onlyDeclaration(String name) throws IOException {
        total = 4;
        {
            OutputStream out = new FileOutputStream(name); // expect: OutputStream probably not closed at end of block
        }
    }

    // Declarations in catch bodies and finally parts are not recorded.
    void catchAndFinally(String name) {
        try {
            total = 5;
        } catch (RuntimeException e) {
            try {
                InputStream in = new FileInputStream(name);
            } catch (IOException ignored) {
            }
        } finally {
            total = 6;
            try {
                InputStream in = new FileInputStream(name);
            } catch (IOException ignored) {
            }
        }
    }

    // Declared in a for header: kept with the enclosing block.
    void forHeader(String name) throws IOException {
        for (InputStream in = new FileInputStream(name); in.available() > 0; total++) { // expect: InputStream probably not closed at end of block
            in.read();
        }
        total = 7;
    }

    void forHeaderClosed(String name) throws IOException {
        for (InputStream in = new FileInputStream(name); in.available() > 0; total++) {
            in.read();
            in.close();
        }
    }

    // Fields and parameters are not recorded.
    OutputStream sink;

    void parameter(InputStream in) throws IOException {
        in.read();
        sink.write(1);
    }

    Runnable task = new Runnable() {
        public void run() {
            try {
                InputStream in = new FileInputStream("x"); // expect: InputStream probably not closed at end of block
                total = 8;
            } catch (IOException e) {
            }
        }
    };
}
