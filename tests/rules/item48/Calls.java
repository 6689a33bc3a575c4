// Methods reached from a walked body, and methods of anonymous classes.
public class Calls {
    static boolean check(boolean b) { // expect: Use variable 'b' only for a "byte"
        return b;
    }

    // A method called in the body does not end the check of the body: the locals declared after the call
    // are examined too.
    void caller() {
        long i = 0; // expect: Use variable 'i' only for 'integer'
        if (check(true)) {
            i++;
        }
        long j = 0; // expect: Use variable 'j' only for 'integer'
    }

    Runnable task = new Runnable() {
        public void run() {
            long i = 0; // expect: Use variable 'i' only for 'integer'
        }
    };

    interface Shape {
        void scale(double f); // expect: Use variable 'f' only for a "float"
    }
}
