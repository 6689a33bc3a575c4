// Implementations of interface methods with and without a body.

// An anonymous class sees the interface it is created from as implemented when the interface is declared
// before it in the same file.
interface Signal {
    void send();

    void close();
}

public class Workers implements Task {
    public void run() { // expect: Provide body of 'run()' or declare this as an "abstract". 
    }

    // An overload with other parameter types implements nothing.
    public void run(int times) {
        // a comment is not a statement
    }

    public int size() {
        return 0;
    }

    // Any statement counts, even the empty one.
    public void stop(int code) {
        ;
    }

    // Names are compared exactly.
    public void Run() {
    }

    public void pause() {
        new Object();
    }

    // Constructors and initializer blocks are not implementations.
    public Workers() {
    }

    {
    }

    // A member class compares its methods with its own interfaces; the enclosing class resumes with its own.
    class Part implements Runnable, Comparable {
        public void run() {
        }

        public int compareTo(Object other) {
            return 0;
        }
    }

    public void pause(int seconds) {
    }

    // An anonymous class of the member list implements the interface it is created from.
    Signal spare = new Signal() {
        public void send() {
            send(1);
        }

        public void send(int times) {
        }

        public void receive() {
        }

        public void close() { // expect: Provide body of 'close()' or declare this as an "abstract". 
        }
    };
}

// Abstract methods have no body.
abstract class Lazy implements Task {
    public abstract void run();

    public void stop(int code) { // expect: Provide body of 'stop()' or declare this as an "abstract". 
    }
}

// An interface read from a class file contributes nothing.
class Job implements Runnable {
    public void run() {
    }
}

// Only the methods declared in the implemented interface itself count, not those of the interfaces it extends.
abstract class Runner implements SubTask {
    public void run() {
    }

    public void resume() { // expect: Provide body of 'resume()' or declare this as an "abstract". 
    }
}

// A class that implements nothing.
class Plain {
    void run() {
    }

    Plain() {
    }
}
