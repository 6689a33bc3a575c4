// Only the exact name serialVersionUID is the serial version field; the probe rule reports its class's
// descendants of IOException (by simple name, through class-file superclasses too).
import java.io.FileNotFoundException;

public class Serial implements java.io.Serializable {
    private static final long serialVersionUID = 1L; // expect: serialVersionUID field
    static final long SerialVersionUID = 2L;
    static final long serialVersionUIDs = 3L;
    long serialversionuid;

    static class Failure extends FileNotFoundException { // expect: instance of IOException
    }

    static class LaterFailure extends Failure { // expect: instance of IOException
    }

    static class Other extends Exception {
    }
}
