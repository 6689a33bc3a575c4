// Members of a top-level interface are reported without a class name.
interface Members {
    int probed = 1; // expect: probed field in []
    Runnable TASK = new Runnable() {
        int probed = 2; // expect: probed field in [] inside 1

        public void run() {
        }
    };
}
