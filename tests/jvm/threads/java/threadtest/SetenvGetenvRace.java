package threadtest;

import COM.velmoria.util.UNative;

// Two threads add new variables with UNative.setenv while two others read them with UNative.getenv; a
// variable read after it was set has its value. args: count per thread.
public class SetenvGetenvRace {
    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        int n = Integer.parseInt(args[0]);
        Thread[] ts = new Thread[4];
        for (int t = 0; t < 4; t++) {
            final int id = t;
            ts[t] = new Thread(() -> {
                for (int i = 0; i < n; i++) {
                    if (id < 2) {
                        UNative.setenv("QLA_" + id + "_" + i, "v" + i);
                    } else {
                        String v = UNative.getenv("QLA_0_" + (i / 2));
                        if (v != null && !v.equals("v" + (i / 2))) throw new AssertionError(v);
                    }
                }
            });
            ts[t].start();
        }
        for (Thread t : ts) t.join();
        System.out.println("last " + UNative.getenv("QLA_1_" + (n - 1)));
        System.out.println("survived");
    }
}
