package kgtest;

import java.lang.management.ManagementFactory;

// The interface's stand-in main class: prints what the GUI launcher gave it.
public class Main {
    public static void main(String[] args) {
        System.out.println("install.root=" + System.getProperty("install.root"));
        for (String option : ManagementFactory.getRuntimeMXBean().getInputArguments()) {
            System.out.println("vm " + option);
        }
        for (String arg : args) {
            System.out.println("arg " + arg);
        }
        System.exit(3);
    }
}
