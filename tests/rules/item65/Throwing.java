// Throw statements creating an "Error" or a subclass of it, and the throws that are not reported.
package item65;

public class Throwing {
    Error field = new Error();

    static class SourceError extends Error {
    }

    static void use(Throwable t) {
    }

    void direct() {
        throw new Error("direct"); // expect: Never "throw" an 'Error' directly
    }

    void subclass() {
        throw new OutOfMemoryError(); // expect: Never "throw" a subclass of "Error" directly
    }

    void furtherUp() {
        throw new StackOverflowError(); // expect: Never "throw" a subclass of "Error" directly
    }

    void exception() throws Exception {
        throw new Exception();
    }

    void runtime() {
        throw new IllegalStateException();
    }

    void throwLocal() {
        Error e = new Error();
        use(e);
        throw e; // expect: Never "throw" an 'Error' directly
    }

    void assignedLater() {
        Error e;
        e = new Error();
        throw e;
    }

    void caught() {
        try {
            use(null);
        } catch (Error e) {
            throw e;
        }
    }

    void parameter(Error e) {
        throw e;
    }

    void throwField() {
        throw field;
    }

    void sourceClass() {
        throw new SourceError();
    }

    void outside() {
        Error unused = new Error();
        use(new LinkageError());
    }

    void choice(boolean flag) {
        throw flag ? new Error("a") : new InternalError(); // expect: Never "throw" an 'Error' directly // expect: Never "throw" a subclass of "Error" directly
    }

    Runnable task = new Runnable() {
        public void run() {
            throw new AssertionError(); // expect: Never "throw" a subclass of "Error" directly
        }
    };
}
