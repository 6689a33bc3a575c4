// A close() call anywhere in the try statement counts, and a report stands at the stream's declaration.
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

class FaultClosing76 {
    int total;

    // Closed in the finally part, the form item 28 asks for.
    void closedInFinally(String name) throws IOException {
        InputStream in = new FileInputStream(name);
        try {
            total = in.read();
        } finally {
            in.close();
        }
    }

    void closedInCatch(String name) throws IOException {
        InputStream in = new FileInputStream(name);
        try {
            total = in.read();
        } catch (IOException e) {
            in.close();
            throw e;
        }
        total = 2;
    }

    void closedInNestedFinally(String name) throws IOException {
        InputStream in = new FileInputStream(name);
        try {
            total = in.read();
        } finally {
            try {
                total = 0;
            } finally {
                in.close();
            }
        }
    }

    // The statement walked before, in another method, does not lend its position.
    void before() {
        total = 3;
    }

    void onlyDeclaration(String name) throws IOException {
        {
            InputStream in = new FileInputStream(name); // expect: InputStream probably not closed at end of block
        }
    }

    // A type written with its package is a stream type too.
    void qualified(String name) throws IOException {
        java.io.InputStream in = new FileInputStream(name); // expect: InputStream probably not closed at end of block
        total = in.read();
    }
}
