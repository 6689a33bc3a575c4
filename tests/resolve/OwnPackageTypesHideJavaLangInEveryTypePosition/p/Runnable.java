// An interface of package p named like one of java.lang.
package p;

public interface Runnable {
}
