// A stream closed outside every try statement.
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

public class OutsideTry {
    void readOnce(String name) throws IOException {
        InputStream in = new FileInputStream(name);
        in.read();
        in.close(); // expect: Close stream in "finally" part of "try" statement
    }
}
