// Streams closed in the body of a try statement that catches IOException are reported; closes in catch
// bodies and finally parts are not.
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.FileOutputStream;

public class TryBody {
    void inBody(String name) {
        try {
            InputStream in = new FileInputStream(name);
            in.read();
            in.close(); // expect: Close stream in "finally" part of "try" statement
        } catch (IOException e) {
        }
    }

    void severalCatches(String name) {
        try {
            OutputStream out = new FileOutputStream(name);
            out.write(1);
            out.close(); // expect: Close stream in "finally" part of "try" statement
            out.close(); // expect: Close stream in "finally" part of "try" statement
        } catch (IllegalStateException e) {
        } catch (IOException e) {
        } catch (RuntimeException e) {
        }
    }

    void inCatchAndFinally(String name) throws IOException {
        InputStream in = null;
        try {
            in = new FileInputStream(name);
        } catch (IOException e) {
            in.close();
        } finally {
            in.close();
        }
    }

    // A nested try statement forgets the streams met before it; the enclosing body's walk goes on and
    // records the streams declared after it.
    void nestedTry(String name) {
        try {
            InputStream in = new FileInputStream(name);
            try {
                total++;
            } catch (RuntimeException e) {
            }
            in.close();
            InputStream again = new FileInputStream(name);
            again.close(); // expect: Close stream in "finally" part of "try" statement
        } catch (IOException e) {
        }
    }

    // A catch of a subclass of IOException, or no catch at all: the body is not examined.
    void subclassCatch(String name) throws IOException {
        try {
            InputStream in = new FileInputStream(name);
            in.close();
        } catch (FileNotFoundException e) {
        }
        try {
            InputStream in = new FileInputStream(name);
            in.close();
        } finally {
            total++;
        }
    }

    int total;
}
