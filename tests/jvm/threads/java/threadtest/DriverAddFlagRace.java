package threadtest;

import COM.velmoria.kovra.drivers.Driver;

// Four threads add flags and set the class name of one Driver at once. args: count per thread.
public class DriverAddFlagRace {
    public static void main(String[] args) throws Exception {
        int count = Integer.parseInt(args[0]);
        Driver.nativeClinit();
        Driver driver = new Driver();
        driver.nativeCtor();
        Thread[] ts = new Thread[4];
        for (int t = 0; t < ts.length; t++) {
            final int id = t;
            ts[t] = new Thread(() -> {
                for (int i = 0; i < count; i++) {
                    driver.addFlag("-f" + (i & 15));
                    if ((i & 1023) == 0) driver.setClassName("p.C" + id);
                    if ((i & 4095) == 0) driver.setNumberOfIterations(i);
                }
            });
            ts[t].start();
        }
        for (Thread t : ts) t.join();
        System.out.println("survived");
    }
}
