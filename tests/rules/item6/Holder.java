package item6;

// A class nested in a top-level interface is checked; ancestors read from class files are not compared.
public interface Holder {
    class Impl extends Sub {
        void h(int a) {
        }

        static void f() { // expect: "static" method 'f()' overrides "static" method in ancestor
        }
    }

    class Worker extends Thread {
        public static Thread currentThread() {
            return null;
        }
    }
}
