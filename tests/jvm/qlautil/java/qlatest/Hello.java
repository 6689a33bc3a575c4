package qlatest;

// The class Util.invokeMain starts in the tour.
public class Hello {
    public static void main(String[] args) {
        System.out.println("hello " + String.join(",", args));
    }
}
