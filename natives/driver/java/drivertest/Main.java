package drivertest;

import COM.velmoria.kovra.drivers.Driver;

// Drives one batch run: Main <class> <limit> <flag>... ("Main idle" instead sends itself SIGINT while
// no run is under way, which must reach the JVM's own handler and shut the JVM down). Between the driver calls it provokes
// NullPointerExceptions in a hot loop (the JVM turns its own SIGSEGVs into them) and forces collections,
// so a driver that took over the JVM's signals would crash it.
public class Main {
    static int sink;

    static void churn() {
        Object nothing = null;
        for (int i = 0; i < 20000; i++) {
            try {
                sink += (i % 3 == 0 ? nothing : "x").hashCode();
            } catch (NullPointerException e) {
                sink++;
            }
        }
        System.gc();
    }

    static void interruptIdle() throws Exception {
        Driver.nativeClinit();
        new Driver().nativeCtor();
        String self = Long.toString(ProcessHandle.current().pid());
        new ProcessBuilder("kill", "-INT", self).start().waitFor();
        Thread.sleep(20000);
        System.out.println("not interrupted");
    }

    public static void main(String[] args) throws Exception {
        if (args[0].equals("idle")) {
            interruptIdle();
            return;
        }
        Driver.nativeClinit();
        churn();
        Driver driver = new Driver();
        driver.nativeCtor();
        churn();
        for (int i = 2; i < args.length; i++) {
            driver.addFlag(args[i]);
        }
        driver.setClassName(args[0]);
        driver.setNumberOfIterations(Integer.parseInt(args[1]));
        churn();
        driver.prepare();
        churn();
        driver.startTesting();
        churn();
        driver.exit(0);
    }
}
