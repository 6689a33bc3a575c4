// A class named like java.lang.Process, a stream of the analysed sources.
package p;

import java.io.FileInputStream;
import java.io.FileNotFoundException;

public class Process extends FileInputStream {
    public Process(String name) throws FileNotFoundException {
        super(name);
    }

    public int pending() {
        return 0;
    }
}
