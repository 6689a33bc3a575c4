// Member classes and interfaces that another package imports by their qualified names.
package p;

import java.io.FileInputStream;
import java.io.FileNotFoundException;

public class Outer {
    public static class Inner extends Exception {
        public int size() {
            return 1;
        }
    }

    public static class Stream extends FileInputStream {
        public Stream(String name) throws FileNotFoundException {
            super(name);
        }
    }

    public interface Face {
        int area();

        interface Deeper {
            int depth();
        }
    }
}
