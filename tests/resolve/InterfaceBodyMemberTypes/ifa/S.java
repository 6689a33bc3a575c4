// A class whose member class K extends: named like a member interface of K.I.
package ifa;

public class S {
    public static class b {
    }
}
