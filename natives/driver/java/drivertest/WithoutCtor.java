package drivertest;

import COM.velmoria.kovra.drivers.Driver;

// A careless caller: every Driver native on a Driver that has no native Driver, first before
// nativeClinit, then on an object whose nativeCtor never ran, then on one whose handle is made up. Each
// call prints what it raised; the JVM must survive them all.
public class WithoutCtor {
    interface Call {
        void on(Driver driver);
    }

    static final String[] NAMES = {"nativeCtor", "addFlag", "setClassName", "setNumberOfIterations", "prepare",
                                   "startTesting", "stopTesting", "exit"};
    static final Call[] CALLS = {
        d -> d.nativeCtor(), d -> d.addFlag("-x"), d -> d.setClassName("a.B"), d -> d.setNumberOfIterations(1),
        d -> d.prepare(), d -> d.startTesting(), d -> d.stopTesting(), d -> d.exit(0),
    };

    static void round(String label, Driver driver, boolean withCtor) {
        for (int i = 0; i < CALLS.length; i++) {
            if (!withCtor && NAMES[i].equals("nativeCtor"))
                continue;
            try {
                CALLS[i].on(driver);
                System.out.println(label + " " + NAMES[i] + ": nothing raised");
            } catch (RuntimeException e) {
                System.out.println(label + " " + NAMES[i] + ": " + e.getClass().getName() + " " + e.getMessage());
            }
        }
    }

    public static void main(String[] args) throws Exception {
        round("before clinit", new Driver(), true);
        Driver.nativeClinit();
        round("no ctor", new Driver(), false);
        Driver stale = new Driver();
        java.lang.reflect.Field handle = Driver.class.getDeclaredField("_nativeDriver");
        handle.setAccessible(true);
        handle.setInt(stale, 424242);
        round("made-up handle", stale, false);
        System.out.println("survived");
    }
}
