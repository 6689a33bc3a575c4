package org.demo;

// Found on the class path while the tests' sources are parsed, and parsed in the same run.
public class Helper {
    public static int twice(int x) { return 2 * x; }
}
