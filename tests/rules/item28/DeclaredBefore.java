// A stream declared before a try statement is forgotten by it, unless the body meets the variable again.
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

public class DeclaredBefore {
    void forgotten(String name) throws IOException {
        InputStream in = new FileInputStream(name);
        try {
            in.read();
            in.close();
        } catch (IOException e) {
        }
    }

    void passedAsArgument(String name) throws IOException {
        InputStream in = new FileInputStream(name);
        try {
            consume(in);
            in.close(); // expect: Close stream in "finally" part of "try" statement
        } catch (IOException e) {
        }
    }

    void assignedAgain(String name) throws IOException {
        InputStream in = new FileInputStream(name);
        try {
            in = new FileInputStream(name + ".bak");
            in.close(); // expect: Close stream in "finally" part of "try" statement
        } catch (IOException e) {
        }
    }

    void closedInFinally(String name) throws IOException {
        InputStream in = new FileInputStream(name);
        try {
            consume(in);
        } catch (IOException e) {
        } finally {
            in.close();
        }
    }

    void consume(InputStream in) throws IOException {
        in.read();
    }
}
