// The recorded streams are kept by name until the next try statement, across methods.
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

public class NameClash {
    static class Handle {
        void close() {
        }
    }

    InputStream field;

    void record(String name) throws IOException {
        InputStream source = new FileInputStream(name);
        source.read();
    }

    void later() {
        Handle source = new Handle();
        source.close(); // expect: Close stream in "finally" part of "try" statement
    }

    // Fields and parameters are never considered.
    void fieldsAndParameters(InputStream in) throws IOException {
        field.close();
        this.field.close();
        in.close();
    }
}
