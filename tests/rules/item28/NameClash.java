// A recorded stream is that very variable: another variable of the same name is not a stream.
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
        source.close();
    }

    // Fields and parameters are never considered.
    void fieldsAndParameters(InputStream in) throws IOException {
        field.close();
        this.field.close();
        in.close();
    }
}
