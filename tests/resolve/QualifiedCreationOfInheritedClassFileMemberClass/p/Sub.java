package p;

public class Sub extends lib.LibOuter {
}
