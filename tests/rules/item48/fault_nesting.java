// After a nested or anonymous class, and after a call, the method goes on with its own state.
class FaultNesting69 {
    static int size(int[] values) {
        return values.length;
    }

    void afterClasses() {
        Runnable task = new Runnable() {
            public void run() {
                long i = 0; // expect: Use variable 'i' only for 'integer'
            }
        };
        class Local {
            void work() {
                short k = 1; // expect: Use variable 'k' only for 'integer'
            }
        }
        long j = 2; // expect: Use variable 'j' only for 'integer'
        if (size(new int[1]) > 0) {
            String c = ""; // expect: Use variable 'c' only for a "char"
        }
        while (j > 0) {
            j--;
            {
                double f = 0; // expect: Use variable 'f' only for a "float"
            }
        }
        task.run();
    }
}
